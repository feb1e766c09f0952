// Tests of the gameplay colour model: choosing palettes, filling blends, the blender table and its event.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/ColorUtils.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/tests/colors/GameplayColorTestSupport.h"

namespace vurn::rendertest {
namespace {

using engine::Color;

// The mix is the way from a to b as a part of the span between them, measured around the circle.
// At 350 degrees the span from 300 to 0 is 60 and 50 of it are covered. At 5 degrees a is the
// palette at 30 and b the one at 300, so the mix runs backwards: 25 of 90.
TEST_F(GameplayColorTest, TheTwoPalettesAroundAHueAndTheMixBetweenThem) {
    const struct Case {
        std::vector<int> palettes;
        float hueDegrees;
        int a, b;
        float mix;
    } cases[] = {
        {{0, 120, 240, 300}, 350.0f, 300, 0, 50.0f / 60.0f},
        {{30, 120, 300}, 5.0f, 30, 300, 25.0f / 90.0f},
        {{0, 120, 240, 300}, 120.0f, 120, 120, 0.0f},  // exactly at a palette
        {{0, 120, 240, 300}, 60.0f, 0, 120, 0.5f},     // a tie goes to the lower hue
        {{100, 100, 200}, 110.0f, 100, 100, 0.0f},     // two palettes at one hue: no span
        {{0, 180}, 270.0f, 180, 0, 0.5f},
    };
    for (const Case& c : cases) {
        auto blender = std::make_unique<GameplayColorBlender>();
        for (int h : c.palettes) blender->colorPalettes.emplace_back(Hue(h));
        // The palettes are sorted by hue in this step, so each case calls it before asking for a
        // blend.
        blender->OnStoredValuesLoaded();
        GameplayColorPalette *a = nullptr, *b = nullptr;
        // GetBlend takes the hue as a fraction of the circle, while the palettes and the table of
        // cases use degrees.
        const float mix = blender->GetBlend(c.hueDegrees / 360.0f, a, b);
        ASSERT_TRUE(a && b) << c.hueDegrees;
        EXPECT_EQ(a->pretendToBeHue, c.a) << c.hueDegrees;
        EXPECT_EQ(b->pretendToBeHue, c.b) << c.hueDegrees;
        EXPECT_NEAR(mix, c.mix, 1e-6f) << c.hueDegrees;
    }

    auto single = std::make_unique<GameplayColorBlender>();
    single->colorPalettes.emplace_back(Hue(0));
    // Both pointers start out set, to show that GetBlend clears them itself and does not merely
    // leave them alone.
    GameplayColorPalette *a = Hue(1), *b = Hue(2);
    EXPECT_EQ(single->GetBlend(0.1f, a, b), 0.0f);
    EXPECT_TRUE(!a && !b) << "fewer than two palettes choose none";
}

TEST_F(GameplayColorTest, LoadedPalettesAreSortedByHueWithMissingEntriesLast) {
    auto blender = std::make_unique<GameplayColorBlender>();
    GameplayColorPalette* gone = Hue(10);
    for (GameplayColorPalette* p : {Hue(240), gone, Hue(0), Hue(120)}) blender->colorPalettes.emplace_back(p);
    // Destroyed after it was added but before the sort, so the list holds a handle that has become
    // empty. It must be moved to the end and not be removed, which is why the size stays 4.
    engine::DestroyImmediate(gone->gameObject());
    blender->OnStoredValuesLoaded();
    ASSERT_EQ(blender->colorPalettes.size(), 4u);
    EXPECT_EQ(blender->colorPalettes[0]->pretendToBeHue, 0);
    EXPECT_EQ(blender->colorPalettes[1]->pretendToBeHue, 120);
    EXPECT_EQ(blender->colorPalettes[2]->pretendToBeHue, 240);
    EXPECT_FALSE(blender->colorPalettes[3]);
}

// Pins down the order of the blend: first the two hue palettes are mixed, then the result is
// pulled from grey by the saturation, and last towards white or black by the lightness.
TEST_F(GameplayColorTest, LightnessAndSaturationPullTheHueBlendTowardsTheNeutralPalettes) {
    auto blender = MakeBlender({0, 120, 240});
    // Prepares the palettes first, because the expected colours below are worked out from their
    // modifiedColors.
    blender->ApplyAllModifications();
    const GameplayColorPalette& red = *blender->colorPalettes[0];
    const GameplayColorPalette& green = *blender->colorPalettes[1];
    const GameplayColorPalette& white = *blender->neutralSet.whitePalette;
    const GameplayColorPalette& black = *blender->neutralSet.blackPalette;
    const GameplayColorPalette& grey = *blender->neutralSet.greyPalette;
    // A reference is enough: each SetHSL fills the same blend again, so the checks see the latest
    // colours.
    const GameplayColorBlend& blend = blender->colorBlend;
    ASSERT_EQ(blend.gameplayColors.size(), 105u);

    // 30 degrees lies a quarter of the way from the palette at 0 to the one at 120, hence 0.25.
    // Saturation 1 and lightness 0.5 are the values at which no neutral palette has a part.
    blender->SetHSL(30.0f / 360.0f, 1.0f, 0.5f);
    for (std::size_t slot : {std::size_t{0}, std::size_t{1}, std::size_t{104}})
        EXPECT_EQ(blend.gameplayColors[slot], Color::Lerp(red.modifiedColors[slot], green.modifiedColors[slot], 0.25f))
            << "lightness 0.5, saturation 1: the hue blend itself, slot " << slot;
    EXPECT_EQ(blend.baseColor, Color::Lerp(red.baseColor, green.baseColor, 0.25f));
    // Guards the test itself: if the slots were all alike, the comparisons above could not tell a
    // mix-up of slots.
    EXPECT_NE(blend.gameplayColors[0], blend.gameplayColors[1]);

    blender->SetHSL(30.0f / 360.0f, 1.0f, 1.0f);
    EXPECT_EQ(blend.gameplayColors[1], white.modifiedColors[1]);
    blender->SetHSL(30.0f / 360.0f, 1.0f, 0.0f);
    EXPECT_EQ(blend.gameplayColors[1], black.modifiedColors[1]);
    blender->SetHSL(30.0f / 360.0f, 0.0f, 0.5f);
    EXPECT_EQ(blend.gameplayColors[1], grey.modifiedColors[1]);
    EXPECT_EQ(blend.saturatedAndLightnessColor, grey.baseColor);
    // Saturation 0.5 stands halfway between grey and red. Lightness 0.75 is half of the way from
    // 0.5 to 1, so white is mixed in by 0.5. Mixing white in before the grey would give another
    // colour.
    blender->SetHSL(0.0f, 0.5f, 0.75f);
    const Color saturated = Color::Lerp(grey.modifiedColors[0], red.modifiedColors[0], 0.5f);
    EXPECT_EQ(blend.gameplayColors[0], Color::Lerp(saturated, white.modifiedColors[0], 0.5f));
    EXPECT_EQ(blend.saturation, 0.5f);
    EXPECT_EQ(blend.lightness, 0.75f);
}

TEST_F(GameplayColorTest, SlotsThePalettesDoNotAllCoverKeepTheirColour) {
    auto blender = MakeBlender({0, 120});
    // The second palette now covers slots 0 and 1 alone. The blend still has all 105 slots, but
    // from slot 2 on nothing is written, and a new blend shows the all-zero colour there.
    blender->colorPalettes[1]->colorModifiers.resize(2);
    blender->SetHSL(60.0f / 360.0f, 1.0f, 0.5f);
    blender->ApplyAllModifications();
    const GameplayColorBlend& blend = blender->colorBlend;
    ASSERT_EQ(blend.gameplayColors.size(), 105u);
    EXPECT_EQ(blend.gameplayColors[2], Color()) << "first fill: the all-zero colour";
    EXPECT_NE(blend.gameplayColors[1], Color());
    EXPECT_EQ(blend.GetColor(GameplayColorType::NoteVertColor3), Color());
    // 105 is the first value past the last slot, 104. Both ends are checked, since the slot is an
    // enum that can hold any cast value.
    EXPECT_EQ(blend.GetColor(static_cast<GameplayColorType>(105)), Color()) << "outside the list";
    EXPECT_EQ(blend.GetColor(static_cast<GameplayColorType>(-1)), Color());
}

// Follows a palette from untouched to prepared to reloaded. The argument of ApplyModifications
// decides whether a palette that was never prepared is prepared at all; with false nothing is made
// for it.
TEST_F(GameplayColorTest, APaletteIsPreparedOnlyOnceAskedAndThenOnEveryReload) {
    GameplayColorPalette* palette = MakePalette(GameplayColorPaletteType::Grey, 0, 0, 2);
    palette->lightnessOffset = 0.25f;
    palette->ApplyModifications(false);
    EXPECT_TRUE(palette->modifiedColors.empty()) << "not before the first explicit preparation";
    palette->ApplyModifications(true);
    // The offset changes the base colour and not the pretending one: grey has lightness 0.5, so
    // the base becomes 0.5 + 0.25 = 0.75.
    EXPECT_EQ(palette->pretendingColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(palette->baseColor, Color(0.75f, 0.75f, 0.75f, 1.0f));
    ASSERT_EQ(palette->modifiedColors.size(), 2u);
    EXPECT_EQ(palette->modifiedColors[0], palette->baseColor) << "an empty modifier keeps the base colour";
    EXPECT_EQ(palette->modifiedColors[1], Color(0.5f, 0.5f, 0.5f, 1.0f));

    palette->lightnessOffset = 0.75f;
    // No explicit preparation is asked for here; the palette does it because it has been prepared
    // before. 0.5 + 0.75 = 1.25 is held at 1, which is white.
    palette->OnAfterDeserialize();
    EXPECT_EQ(palette->baseColor, Color::white) << "a reload prepares it again, clamped";

    // The hue a palette pretends to have, 120, and its actual hue, 130, are kept apart: the first
    // gives the pretending colour, pure green, the second the base colour.
    GameplayColorPalette* hue = MakePalette(GameplayColorPaletteType::Hue, 120, 130, 0);
    hue->ApplyModifications(true);
    EXPECT_EQ(hue->pretendingColor, Color::green);
    EXPECT_EQ(hue->baseColor, ColorUtils::HSLAToRGBA(engine::Vector4(130.0f / 360.0f, 1.0f, 0.5f, 1.0f)));
    EXPECT_TRUE(hue->modifiedColors.empty());
}

TEST_F(GameplayColorTest, AModificationTurnsPullsAndBrightensItsSource) {
    const Color red = Color::red;
    const Color halfRed(0.5f, 0.0f, 0.0f, 0.5f);
    auto apply = [](ColorModification m, Color base, Color pretend) { return m.ApplyToColor(base, pretend); };
    ColorModification intensity;
    intensity.intensity = 1.0f;
    // Only the three colour parts are doubled, from 0.5 to 1. Alpha has the same 0.5 to start with
    // and must keep it.
    EXPECT_EQ(apply(intensity, halfRed, red), Color(1.0f, 0.0f, 0.0f, 0.5f)) << "red, green and blue doubled, not alpha";
    ColorModification fullTurn;
    // The offset is in degrees, so a full 360 has to come back to the same orange exactly.
    fullTurn.hueOffset = 360;
    const Color orange = ColorUtils::HSLAToRGBA(engine::Vector4(30.0f / 360.0f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(apply(fullTurn, orange, red), orange);
    ColorModification third;
    third.hueOffset = 120;
    // From the pretending red, 0 + 120 is green. From the base orange it would have been 30 + 120
    // = 150 degrees, so the result tells which source was used.
    third.modifyFromColor = ColorModification::ModifyFromColor::Pretend;
    EXPECT_EQ(apply(third, orange, red), Color::green) << "from the pretending colour";
    ColorModification faded;
    // Alpha 1 - 2 is held at 0, and without saturation red keeps its lightness of 0.5, which is
    // the middle grey.
    faded.alphaOffset = -2.0f;
    faded.saturationOffset = -1.0f;
    EXPECT_EQ(apply(faded, red, red), Color(0.5f, 0.5f, 0.5f, 0.0f));
    // A bright source keeps its brightness through a turn.
    ColorModification opposite;
    // Red at 2 must come out as cyan at 2. A turn that first held the parts at 1 would give (0, 1,
    // 1).
    opposite.hueOffset = 180;
    EXPECT_EQ(apply(opposite, Color(2.0f, 0.0f, 0.0f, 1.0f), red), Color(0.0f, 2.0f, 2.0f, 1.0f));
}

TEST_F(GameplayColorTest, TheTableShowsWhiteForDefaultAndBaseSettingsForTheRest) {
    EXPECT_EQ(GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteA), nullptr) << "before the table";
    EXPECT_EQ(GameplayColorBlend::ColorBlendForColorIndex(0), nullptr);
    auto base = MakeBlender({0, 120, 240});
    base->SetHSL(0.25f, 0.8f, 0.6f);
    // The result has to be kept although only the lookups are used below: the table they search
    // lives as long as this pointer.
    const auto table = GameplayColorBlender::CreateColorBlenders(*base);
    // The kinds run from 0 to 6, so 7 and -1 are the nearest values outside the table and must
    // give null instead of reading past it.
    EXPECT_EQ(GameplayColorBlender::ColorBlenderForNoteColorType(static_cast<NoteColorType>(7)), nullptr);
    EXPECT_EQ(GameplayColorBlender::ColorBlenderForNoteColorType(static_cast<NoteColorType>(-1)), nullptr);
    const GameplayColorPalette& white = *base->neutralSet.whitePalette;
    GameplayColorBlender* defaultBlender = GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::Default);
    ASSERT_NE(defaultBlender, nullptr);
    EXPECT_EQ(defaultBlender->colorBlend.gameplayColors[1], white.modifiedColors[1]);
    defaultBlender->Hue(0.6f);
    EXPECT_EQ(defaultBlender->colorBlend.gameplayColors[1], white.modifiedColors[1]) << "whatever the hue";
    // The kinds other than Default take over the settings of the base blender, but each has a
    // blend of its own. The palettes are the very same objects, so a change to one of them
    // concerns all kinds.
    for (int type = 1; type < 7; ++type) {
        GameplayColorBlender* blender = GameplayColorBlender::ColorBlenderForNoteColorType(static_cast<NoteColorType>(type));
        ASSERT_NE(blender, nullptr);
        EXPECT_TRUE(blender->canGenerateBlend());
        EXPECT_EQ(blender->hue, 0.25f);
        EXPECT_EQ(blender->colorPalettes[0].Get(), base->colorPalettes[0].Get()) << "palettes are shared";
        EXPECT_EQ(blender->colorBlend.gameplayColors.size(), 105u);
    }
    // A colour index is not a cast NoteColorType: 0 leads to NoteB's blend and not to Default's,
    // and 3 leads to NoteA's.
    EXPECT_EQ(GameplayColorBlend::ColorBlendForColorIndex(0),
              &GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteB)->colorBlend);
    EXPECT_EQ(GameplayColorBlend::ColorBlendForColorIndex(3),
              &GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteA)->colorBlend);
}

// The two ways to set a hue differ past the ends: Hue(1.5) stores 1, while SetHSL stores 1.5 as
// given and the wrap to 0.5 happens only when the blend is generated.
TEST_F(GameplayColorTest, HuePropertiesClampWhileSetHSLStoresAndWrapsWhenGenerating) {
    auto base = MakeBlender({0, 120, 240});
    const auto table = GameplayColorBlender::CreateColorBlenders(*base);
    GameplayColorBlender& blender = *GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::NoteA);
    blender.Hue(1.5f);
    EXPECT_EQ(blender.Hue(), 1.0f);
    blender.Saturation(-1.0f);
    EXPECT_EQ(blender.Saturation(), 0.0f);
    blender.Lightness(0.5f);
    blender.SetHSL(1.5f, 1.0f, 0.5f);
    EXPECT_EQ(blender.hue, 1.5f);
    // Must be a copy. The next SetHSL fills the same vector again, and a reference would compare
    // the colours with themselves.
    const std::vector<Color> wrapped = blender.colorBlend.gameplayColors;
    blender.SetHSL(0.5f, 1.0f, 0.5f);
    EXPECT_EQ(blender.colorBlend.gameplayColors, wrapped) << "1.5 generates as 0.5";
    // Hue 0.5 is 180 degrees, halfway between the palettes at 120 and 240.
    const Color cyan = Color::Lerp(base->colorPalettes[1]->baseColor, base->colorPalettes[2]->baseColor, 0.5f);
    EXPECT_EQ(blender.colorBlend.baseColor, cyan);
}

TEST_F(GameplayColorTest, TheGlobalHueOffsetWrapsRegeneratesAndAnnouncesOnlyAChange) {
    auto base = MakeBlender({0, 120, 240});
    // Set before the table is made, so that each coloured kind starts at hue 0 with full
    // saturation and lightness 0.5, where the blend is the plain mix of two hue palettes.
    base->SetHSL(0.0f, 1.0f, 0.5f);
    GameplayColorBlender::GlobalHueOffset(0.5f);
    EXPECT_EQ(GameplayColorBlender::GlobalHueOffset(), 0.0f) << "nothing without a table";
    const auto table = GameplayColorBlender::CreateColorBlenders(*base);
    std::vector<int> announced;
    const engine::EventSubscription subscription = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [&](NoteColorType type) { announced.push_back(static_cast<int>(type)); });

    // 1.25 is stored as 0.25. One call regenerates the blends and then announces all seven kinds
    // in order, Default among them.
    GameplayColorBlender::GlobalHueOffset(1.25f);
    EXPECT_EQ(GameplayColorBlender::GlobalHueOffset(), 0.25f);
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    const GameplayColorBlend& blend = *GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Beat);
    // Hue 0 + 0.25 is 90 degrees, between the palettes at 0 and 120.
    EXPECT_EQ(blend.baseColor, Color::Lerp(base->colorPalettes[0]->baseColor, base->colorPalettes[1]->baseColor, 0.75f));

    announced.clear();
    GameplayColorBlender::GlobalHueOffset(0.25f);
    EXPECT_TRUE(announced.empty()) << "the same offset again does nothing";
    // The offset is wrapped before it is compared: -0.75 + 1 is the 0.25 already set, so nothing
    // is regenerated or announced.
    GameplayColorBlender::GlobalHueOffset(-0.75f);
    EXPECT_TRUE(announced.empty()) << "-0.75 is 0.25";
}

// Code that changes a blender must call NoteColorChanged itself afterwards. Otherwise the blend
// holds the new colours while the event-driven appliers go on showing the old ones.
TEST_F(GameplayColorTest, ChangingABlenderRaisesNothingUntilTheChangeIsAnnounced) {
    auto base = MakeBlender({0, 120, 240});
    const auto table = GameplayColorBlender::CreateColorBlenders(*base);
    int raised = 0;
    NoteColorType last = NoteColorType::Default;
    const engine::EventSubscription subscription = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [&](NoteColorType type) { ++raised, last = type; });
    GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::Scratch)->SetHSL(0.3f, 1.0f, 0.5f);
    EXPECT_EQ(raised, 0);
    GameplayColorBlender::NoteColorChanged(NoteColorType::Scratch);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(last, NoteColorType::Scratch);
}

// Grey and black are deliberately given no textures, so the material must take a null for them.
// The three numbers are the mix between the hue palettes, 30 of 120 degrees, and the blender's
// saturation and lightness.
TEST_F(GameplayColorTest, ABlendPutsItsTexturesAndSettingsIntoAMaterial) {
    auto blender = MakeBlender({0, 120});
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    // The vector owns the textures while the palettes only refer to them. Each palette gets a list
    // of one, so SpinArrow, the first texture type, is the only one to be found.
    auto texture = [&textures](GameplayColorPalette* palette) {
        textures.push_back(std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32));
        palette->textures.assign(1, engine::Handle<engine::Texture>(textures.back().get()));
        return textures.back().get();
    };
    engine::Texture2D* red = texture(blender->colorPalettes[0].Get());
    engine::Texture2D* green = texture(blender->colorPalettes[1].Get());
    engine::Texture2D* white = texture(blender->neutralSet.whitePalette.Get());
    blender->SetHSL(30.0f / 360.0f, 0.5f, 0.75f);
    blender->ApplyAllModifications();

    engine::Material material;
    const GameplayColorBlend& blend = blender->colorBlend;
    blend.SetMaterialWithTexture(GameplayColorTextureType::SpinArrow, &material);
    // A null material is allowed and does nothing; the checks below still see the values from the
    // call before.
    blend.SetMaterialWithTexture(GameplayColorTextureType::SpinArrow, nullptr);
    EXPECT_EQ(material.GetTexture("_BlendTexA"), red);
    EXPECT_EQ(material.GetTexture("_BlendTexB"), green);
    EXPECT_EQ(material.GetTexture("_WhiteTex"), white);
    EXPECT_EQ(material.GetTexture("_BlackTex"), nullptr) << "a neutral palette without textures";
    EXPECT_FLOAT_EQ(material.GetFloat("_BlendAmount"), 0.25f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Saturation"), 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Lightness"), 0.75f);
    engine::Texture *from = nullptr, *to = nullptr;
    EXPECT_FLOAT_EQ(blend.GetTextureBlend(GameplayColorTextureType::SpinArrow, from, to), 0.25f);
    EXPECT_EQ(from, red);
    EXPECT_EQ(to, green);
    // A type past the end of the textures clears both pointers but still returns the mix, so
    // callers have to test the pointers and not the number.
    EXPECT_FLOAT_EQ(blend.GetTextureBlend(static_cast<GameplayColorTextureType>(1), from, to), 0.25f);
    EXPECT_TRUE(!from && !to);
}

TEST_F(GameplayColorTest, ParticleGradientsBlendByNameAndAMissingNameLeavesAnOverrideUnblended) {
    auto blender = MakeBlender({0, 120});
    auto solid = Solid;
    // Gives a palette one colour in its default gradient and in each named override, with Spark as
    // an option, so that the blend can be checked by colour alone.
    auto replacements = [&](GameplayColorPalette* palette, Color c, bool withSpark) {
        ParticleColorReplacements r;
        r.defaultGradient = solid(c);
        r.overrides.push_back({"Glow", solid(c)});
        if (withSpark) r.overrides.push_back({"Spark", solid(c)});
        palette->particleColorReplacements = r;
    };
    replacements(blender->colorPalettes[0].Get(), Color::red, true);
    replacements(blender->colorPalettes[1].Get(), Color::green, true);
    replacements(blender->neutralSet.greyPalette.Get(), Color::grey, true);
    // White is the palette without Spark. At lightness 0.5 it adds nothing to the colours, yet its
    // missing entry still keeps Spark from being blended: the name must be there in all palettes.
    replacements(blender->neutralSet.whitePalette.Get(), Color::white, false);
    replacements(blender->neutralSet.blackPalette.Get(), Color::black, true);
    // 60 degrees is halfway between red and green, so the blended gradients are (0.5, 0.5, 0).
    blender->SetHSL(60.0f / 360.0f, 1.0f, 0.5f);
    blender->ApplyAllModifications();
    const ParticleColorReplacements& r = blender->colorBlend.particleColorReplacements;
    EXPECT_EQ(r.defaultGradient.Evaluate(0.5f), Color(0.5f, 0.5f, 0.0f, 1.0f));
    ASSERT_EQ(r.overrides.size(), 2u);
    EXPECT_EQ(r.overrides[0].nameMatch, "Glow");
    EXPECT_EQ(r.overrides[0].overrideGradient.Evaluate(0.0f), Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(r.overrides[1].nameMatch, "Spark");
    EXPECT_EQ(r.overrides[1].overrideGradient.Evaluate(0.0f), Color::green)
        << "white has no Spark: the entry stays as it was made, from B's";
    // The name need not be equal: Spark Trail finds the entry Spark. A name that matches no entry
    // gets the default gradient. The addresses are compared, as the call hands out the stored
    // gradient and not a copy.
    EXPECT_EQ(&r.GradientForName("Spark Trail"), &r.overrides[1].overrideGradient);
    EXPECT_EQ(&r.GradientForName("Smoke"), &r.defaultGradient);
}

} // namespace
} // namespace vurn::rendertest
