// Tests of the authored gameplay colours: the base blender, its palettes, textures and shaders.
#include <gtest/gtest.h>

#include <set>

#include "engine/ProcessInstance.h"
#include "engine/content/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/game/GlobalReferences.h"
#include "judging/WheelParticleColors.h"
#include "framework/game/SaveDataLoader.h"
#include "render/colors/GameplayColorResources.h"
#include "render/tests/colors/GameplayColorTestSupport.h"

namespace vurn::rendertest {
namespace {

using engine::Color;

// Works with the real content and with process-wide instances, which the tests install themselves
// and which must not be seen by the next test.
class GameplayColorAssetTest : public GameplayColorTest {
protected:
    // The maker and the references are process-wide, and the references the tests install are
    // locals of the test body. Without these two calls the next test could find a pointer to one
    // of them, and the expectation that there is no maker yet would depend on the order of the
    // tests.
    void TearDown() override {
        engine::ProcessInstance<IGameplayColorBlenders>::Clear();
        engine::ProcessInstance<GlobalReferences>::Clear();
        GameplayColorTest::TearDown();
    }
};

// Checks the authored data against what blending relies on: at least two hue palettes, since a
// blender with fewer chooses none, in strictly rising hue order, and a full set of slots in each
// palette.
TEST_F(GameplayColorAssetTest, TheBaseBlenderHasDistinctHuePalettesAndACompleteNeutralSet) {
    GameplayColorBlender* base = GameplayColorResources::LoadBlender(GameplayColorResources::kBaseBlender);
    ASSERT_NE(base, nullptr);
    ASSERT_GE(base->colorPalettes.size(), 2u);
    std::set<int> hues;
    // Starts below 0, so that a first palette at hue 0 passes the strictly-greater check.
    int previous = -1;
    for (const auto& handle : base->colorPalettes) {
        const GameplayColorPalette* palette = handle.Get();
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->paletteType, GameplayColorPaletteType::Hue);
        EXPECT_GT(palette->pretendToBeHue, previous) << "sorted, no hue twice";
        previous = palette->pretendToBeHue;
        hues.insert(palette->pretendToBeHue);
    }
    EXPECT_EQ(hues.size(), base->colorPalettes.size());
    const struct {
        const engine::Handle<GameplayColorPalette>& palette;
        GameplayColorPaletteType type;
    } neutrals[] = {{base->neutralSet.greyPalette, GameplayColorPaletteType::Grey},
                    {base->neutralSet.whitePalette, GameplayColorPaletteType::White},
                    {base->neutralSet.blackPalette, GameplayColorPaletteType::Black}};
    for (const auto& n : neutrals) {
        // Stops the test at a missing neutral palette, because the next line and the last loop go
        // through the handle.
        ASSERT_TRUE(n.palette);
        EXPECT_EQ(n.palette->paletteType, n.type);
    }
    for (const auto* palettes : {&base->colorPalettes}) {
        for (const auto& handle : *palettes) {
            EXPECT_EQ(handle->colorModifiers.size(), 105u);
            // An empty modifier is allowed by the code and simply keeps the palette's base colour,
            // so a gap in the content would show up as a wrong colour and not as an error.
            for (const auto& m : handle->colorModifiers) EXPECT_TRUE(m.has_value()) << "one modifier per slot";
            ASSERT_TRUE(handle->particleColorReplacements);
            EXPECT_FALSE(handle->particleColorReplacements->overrides.empty());
        }
    }
    // The neutral palettes need all 105 slots as well: a slot is blended only if the palettes all
    // cover it, so one short neutral palette would leave that slot unfilled for every hue.
    for (const auto& n : neutrals) EXPECT_EQ(n.palette->colorModifiers.size(), 105u);
}

// Runs the whole path from the content to the listeners: the references name the base blender, the
// maker builds the table from it, stored note colours are written through an interface, and both
// the colour event and the wheel's particles hear of the change. The references are installed
// before the maker here; the test of missing content does it the other way round.
TEST_F(GameplayColorAssetTest, TheInstalledGlobalReferencesMakeTheTableFromTheBaseBlender) {
    GlobalReferences references;
    references.baseGameplayColorBlender = std::string(GameplayColorResources::kBaseBlender);
    GlobalReferences::SetInstance(&references);
    EXPECT_EQ(GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::NoteA), nullptr) << "no maker yet";
    GameplayColorBlender::InstallGlobalReferencesMaker();
    ASSERT_NE(references.gameplayColorBlenders, nullptr) << "references installed first get theirs at once";
    const GameplayColorBlend* white = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Default);
    const GameplayColorBlend* noteA = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::NoteA);
    ASSERT_TRUE(white && noteA);
    EXPECT_EQ(noteA->gameplayColors.size(), 105u);
    EXPECT_EQ(white->saturatedAndLightnessColor, white->neutralSet.whitePalette->baseColor);
    // The spin-arrow textures are the palettes' own, decoded from their resources.
    engine::Texture *from = nullptr, *to = nullptr;
    noteA->GetTextureBlend(GameplayColorTextureType::SpinArrow, from, to);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->width(), 32);
    // The same pointer shows that a second load hands out the texture already decoded, and also
    // that the first of NoteA's two palettes is the one with this arrow.
    EXPECT_EQ(GameplayColorResources::LoadTexture("Gameplay Colors/Textures/Spin Arrow Red"), from)
        << "decoded once";

    // The stored note colours reach the table by colour type.
    int announced = -1;
    // The subscription ends with this object, so it must be kept in a variable. It is declared
    // after the captured local and so is destroyed before it.
    const engine::EventSubscription subscription = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [&](NoteColorType type) { announced = static_cast<int>(type); });
    // The wheel's particles hear the same event.
    IWheelParticleColors* wheelColors = engine::ProcessInstance<IWheelParticleColors>::Get();
    ASSERT_NE(wheelColors, nullptr);
    int heardByWheel = -1;
    const engine::EventSubscription wheelSubscription = wheelColors->SubscribeNoteColorChanged(
        [&](NoteColorType type) { heardByWheel = static_cast<int>(type); });
    INoteColorBlenders& stored = engine::ProcessInstance<INoteColorBlenders>::GetOrBase();
    // This interface takes the kinds as plain integers. Setting the values and announcing them are
    // two calls, and the listeners are told only by the second.
    stored.SetHSL(static_cast<int>(NoteColorType::NoteB), 0.25f, 0.5f, 0.75f);
    stored.NoteColorChanged(static_cast<int>(NoteColorType::NoteB));
    const GameplayColorBlender* noteB = GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteB);
    ASSERT_NE(noteB, nullptr);
    EXPECT_FLOAT_EQ(noteB->Hue(), 0.25f);
    EXPECT_FLOAT_EQ(noteB->Lightness(), 0.75f);
    EXPECT_EQ(announced, static_cast<int>(NoteColorType::NoteB));
    EXPECT_EQ(heardByWheel, static_cast<int>(NoteColorType::NoteB));

    // The references own the table, so the blend and blender pointers taken from it above must not
    // be used after this line.
    references.gameplayColorBlenders.reset();
    EXPECT_EQ(GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::NoteA), nullptr)
        << "the table ends with its references";
}

TEST_F(GameplayColorAssetTest, MissingContentIsNullWithoutACrash) {
    EXPECT_EQ(GameplayColorResources::LoadBlender("Gameplay Colors/Nothing"), nullptr);
    EXPECT_EQ(GameplayColorResources::LoadPalette(""), nullptr);
    // This path does exist but leads to a blender. Asking for the wrong type gives null, the same
    // as a path that leads nowhere.
    EXPECT_EQ(GameplayColorResources::LoadPalette("Gameplay Colors/Base Gameplay Color Blender"), nullptr);
    EXPECT_EQ(GameplayColorResources::LoadTexture("Gameplay Colors/Nothing"), nullptr);
    GlobalReferences references;
    references.baseGameplayColorBlender = "Gameplay Colors/Nothing";
    // With the maker in place first, setting the instance is what asks for a table. The base
    // blender cannot be loaded, so the references are left without one and lookups by kind give
    // null.
    GameplayColorBlender::InstallGlobalReferencesMaker();
    GlobalReferences::SetInstance(&references);
    EXPECT_EQ(references.gameplayColorBlenders, nullptr);
    EXPECT_EQ(GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteA), nullptr);
}

// The names are plain strings on both sides, so a renamed shader property would not stop the
// build. _BlendAmount, _Saturation and _Lightness are among those a blend sets on a material, and
// _TintColor is the one the wheel wedges put into their property blocks.
TEST_F(GameplayColorAssetTest, TheBlendAndTintShadersReadTheValuesTheColoursSet) {
    engine::Shader* blend = engine::Shader::Find("GameplayColorBlend");
    ASSERT_NE(blend, nullptr);
    for (const char* name : {"_BlendTexA", "_BlendTexB", "_WhiteTex", "_BlackTex", "_GreyTex", "_BlendAmount",
                             "_Saturation", "_Lightness"})
        EXPECT_TRUE(blend->HasProperty(name)) << name;
    engine::Shader* tint = engine::Shader::Find("TintColor");
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE(tint->HasProperty("_TintColor"));
}

} // namespace
} // namespace vurn::rendertest
