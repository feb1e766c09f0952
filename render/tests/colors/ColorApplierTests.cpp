// Tests of the colour application components: event-driven and per-frame appliers, palettes and gradients.
#include <gtest/gtest.h>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "judging/Wheel.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "render/colors/AnimatedGameplayColorOnGraphic.h"
#include "render/colors/BeatPadColorAnimator.h"
#include "render/colors/ColorPaletteUpdater.h"
#include "render/colors/GameplayColorAppliers.h"
#include "render/colors/WheelWedgeColorApplier.h"
#include "render/tests/colors/GameplayColorTestSupport.h"

namespace vurn::rendertest {
namespace {

using engine::Color;
using T = GameplayColorType;

// The table made from a plain blender, every slot of every blend a colour of its own.
class ColorApplierTest : public GameplayColorTest {
protected:
    // The base fixture comes first, then the table, and only then the distinguishing colours.
    // Distinguish finds each blend by its kind through the process-wide lookup, which has nothing
    // to give before the table exists. Creating the table also fills the blends from the palettes,
    // so colours written any earlier would be lost.
    void SetUp() override {
        GameplayColorTest::SetUp();
        base = MakeBlender({0, 120, 240});
        // The lookups by kind work as long as this table is held, so the result is kept in a
        // member for the whole test instead of being dropped here.
        table = GameplayColorBlender::CreateColorBlenders(*base);
        for (int type = 0; type < kNoteColorTypeCount; ++type) Distinguish(static_cast<NoteColorType>(type), 0.0f);
    }
    // The table goes before the base fixture takes down whatever it set up, because the blenders
    // in the table still refer to the palettes they share with base.
    void TearDown() override {
        table.reset();
        GameplayColorTest::TearDown();
    }
    // Slot i of the kind's blend is (i / 105, shift, 1 - i / 105, 1).
    static void Distinguish(NoteColorType type, float shift) {
        // The colours are written straight into the generated blend and no event is raised, so
        // appliers notice nothing until a test calls NoteColorChanged. Anything that regenerates
        // the blend, such as SetHSL on its blender, writes over them.
        GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(type);
        for (int i = 0; i < kGameplayColorTypeCount; ++i) blend->gameplayColors[static_cast<std::size_t>(i)] = SlotColor(i, shift) ;
        // Only slot 0 carries the kind: for the kind with value 2 its blue becomes 1.0 + 0.2 =
        // 1.2. The other slots are the same in each kind that was given the same shift, so a test
        // that must show which kind was read has to use slot 0 or a different shift.
        blend->gameplayColors[0].b += static_cast<float>(type) / 10.0f;  // tells the kinds apart
    }
    // Computes the colour without looking at any blend, so it can still name the old colour after
    // a blend has been changed. With shift 0, slot 21 gives (0.2, 0, 0.8, 1).
    static Color SlotColor(int slot, float shift) {
        const float f = static_cast<float>(slot) / 105.0f;
        return Color(f, shift, 1.0f - f, 1.0f);
    }
    // Reads what the blend holds at this moment, unlike SlotColor. The kind must have a blend in
    // the table, since the pointer is used unchecked.
    static Color Slot(NoteColorType type, T slot) { return GameplayColorBlend::ColorBlendForNoteColorType(type)->GetColor(slot); }

    std::unique_ptr<GameplayColorBlender> base;
    std::shared_ptr<GameplayColorBlender::Table> table;
};

// Goes through creation, a change of a foreign kind, a change of its own kind and destruction. The
// applier is set up on a detached object and then instantiated, because one added to a live object
// runs its creation step before any field can be filled.
TEST_F(ColorApplierTest, AColourApplierFollowsOnlyItsOwnKindsChanges) {
    engine::GameObject* object = Make("Sprite");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* applier = object->AddComponent<ApplyGameplayColorToSpriteRenderer>();
    EXPECT_EQ(sprite->color, Color::white) << "an applier added in code has no target when created";
    // Takes the targetless applier away, so that the events raised further down concern the
    // instantiated copy alone.
    engine::DestroyImmediate(applier);

    engine::GameObject* made = engine::GameObject::CreateDetached("Made");
    auto* madeSprite = made->AddComponent<engine::SpriteRenderer>();
    auto* madeApplier = made->AddComponent<ApplyGameplayColorToSpriteRenderer>();
    madeApplier->noteColorType = NoteColorType::NoteA;
    // The slot is given by name. The copy turns it into a colorType when it is created, so the
    // string has to be in place before the template is instantiated.
    madeApplier->colorTypeString = "NoteGlow";
    madeApplier->spriteRenderer = madeSprite;
    auto tmpl = std::make_unique<engine::ObjectTemplate>("Made");
    tmpl->SetRoot(made);
    // The copy's applier must point at the copy's own sprite and not at the one on the template's
    // root; the colour check on copySprite fails if the reference is not carried over.
    engine::GameObject* copy = engine::Instantiate(tmpl.get());
    auto* copySprite = copy->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(copySprite->color, Slot(NoteColorType::NoteA, T::NoteGlow)) << "applied once when created";

    Distinguish(NoteColorType::NoteA, 0.5f);
    Distinguish(NoteColorType::NoteB, 0.25f);
    // NoteA's blend already holds the 0.5 shift here, though nobody has been told. An applier that
    // reacted to the wrong kind would read its blend again and turn up with green 0.5, so the
    // expected 0.0 shows that the event was really ignored.
    GameplayColorBlender::NoteColorChanged(NoteColorType::NoteB);
    EXPECT_EQ(copySprite->color, SlotColor(static_cast<int>(T::NoteGlow), 0.0f)) << "a NoteB change is ignored";
    GameplayColorBlender::NoteColorChanged(NoteColorType::NoteA);
    EXPECT_EQ(copySprite->color, SlotColor(static_cast<int>(T::NoteGlow), 0.5f));

    engine::DestroyImmediate(copy);
    // There is no expectation after this call: the point is that raising the event with the
    // listener gone does not reach a destroyed object.
    GameplayColorBlender::NoteColorChanged(NoteColorType::NoteA);  // unsubscribed with its destruction
}

// Slot 0 is the one slot that differs by kind, so the colour check proves both that the unknown
// name fell back to EditorColor and that the colour came from the Beat blend.
TEST_F(ColorApplierTest, AParticleApplierSetsTheStartColourAndAnUnknownSlotIsSlotZero) {
    engine::GameObject* made = engine::GameObject::CreateDetached("Made");
    auto* system = made->AddComponent<engine::ParticleSystem>();
    auto* applier = made->AddComponent<ApplyGameplayColorToParticleSystem>();
    applier->noteColorType = NoteColorType::Beat;
    applier->colorTypeString = "NotASlot";
    applier->particleSystemToColor = system;
    auto tmpl = std::make_unique<engine::ObjectTemplate>("Made");
    tmpl->SetRoot(made);
    engine::GameObject* copy = engine::Instantiate(tmpl.get());
    EXPECT_EQ(copy->GetComponent<ApplyGameplayColorToParticleSystem>()->colorType, T::EditorColor);
    EXPECT_EQ(copy->GetComponent<engine::ParticleSystem>()->main.startColor, Slot(NoteColorType::Beat, T::EditorColor));

    // Drops the process-wide entry while the fixture still holds the table itself. Lookups by kind
    // now find nothing, which is the state of an applier created before any table is there.
    engine::ProcessInstance<GameplayColorBlender::Table>::Clear();
    engine::GameObject* early = engine::Instantiate(tmpl.get());
    EXPECT_EQ(early->GetComponent<engine::ParticleSystem>()->main.startColor, Color::white)
        << "no blend yet: left unchanged until the next event";
}

// Covers the two texture appliers, one for a renderer and one for a graphic. Both must write into
// a material of their own, since writing into the shared one would recolour everything else that
// uses it.
TEST_F(ColorApplierTest, TextureAppliersColourACopyOfTheTargetsMaterialAndDestroyIt) {
    engine::Material shared("Shared");
    engine::GameObject* made = engine::GameObject::CreateDetached("Made");
    auto* renderer = made->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&shared);
    auto* onRenderer = made->AddComponent<ApplyGameplayTextureToRenderer>();
    onRenderer->noteColorType = NoteColorType::SpinLeft;
    onRenderer->applyToRenderer = renderer;
    auto tmpl = std::make_unique<engine::ObjectTemplate>("Made");
    tmpl->SetRoot(made);
    // Counted after the template is complete and before it is instantiated, so that the difference
    // is exactly what the copy's applier makes: one material.
    const int runtimeAssets = engine::RuntimeAssets::count();
    engine::GameObject* copy = engine::Instantiate(tmpl.get());
    auto* copyRenderer = copy->GetComponent<engine::MeshRenderer>();
    engine::Material* instanced = copy->GetComponent<ApplyGameplayTextureToRenderer>()->instancedMaterial();
    ASSERT_NE(instanced, nullptr);
    EXPECT_NE(instanced, &shared);
    EXPECT_EQ(copyRenderer->sharedMaterial(), instanced);
    EXPECT_FALSE(shared.properties().Has(engine::PropertyToID("_Lightness"))) << "the shared material is left alone";
    // Changes the settings silently; the event on the next line is what carries them into the
    // material. The value 0.25 must then appear in the same instance that was made at creation,
    // because a second copy would also raise the asset count by two.
    GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType::SpinLeft)->SetHSL(0.0f, 1.0f, 0.25f);
    GameplayColorBlender::NoteColorChanged(NoteColorType::SpinLeft);
    EXPECT_FLOAT_EQ(instanced->GetFloat("_Lightness"), 0.25f);
    EXPECT_EQ(copy->GetComponent<ApplyGameplayTextureToRenderer>()->instancedMaterial(), instanced) << "copied once";
    EXPECT_EQ(engine::RuntimeAssets::count(), runtimeAssets + 1);
    // The applier owns its material copy, so destroying the object has to bring the count back to
    // where it was before the instantiation.
    engine::DestroyImmediate(copy);
    EXPECT_EQ(engine::RuntimeAssets::count(), runtimeAssets) << "the copy goes with its applier";

    engine::GameObject* ui = MakeRect("Image")->gameObject();
    auto* image = ui->AddComponent<engine::Image>();
    // This applier is added to a live object and has no graphic yet when it is created. The
    // material is therefore made by the first event that arrives after graphic and kind are set.
    auto* onGraphic = ui->AddComponent<ApplyGameplayTextureToGraphic>();
    onGraphic->graphic = image;
    onGraphic->noteColorType = NoteColorType::SpinLeft;
    GameplayColorBlender::NoteColorChanged(NoteColorType::SpinLeft);
    ASSERT_NE(onGraphic->instancedMaterial(), nullptr);
    EXPECT_EQ(image->material(), onGraphic->instancedMaterial());
    EXPECT_NE(image->material(), engine::Graphic::defaultGraphicMaterial());
    // SpinLeft still has the lightness 0.25 given to it in the renderer half of this test; the
    // graphic's new material takes up the current settings and not some default.
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Lightness"), 0.25f);
}

// Unlike the event-driven appliers, this one works anew in each frame: no NoteColorChanged is
// raised here, and the graphic and offsets set after instantiation take effect at the next Step.
TEST_F(ColorApplierTest, AnAnimatedGraphicShiftsItsSlotEveryFrame) {
    auto* image = MakeRect("Image")->gameObject()->AddComponent<engine::Image>();
    GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::SpinRight);
    // Pure red with alpha 0.5 makes the offsets easy to follow: hue 0, saturation 1, lightness
    // 0.5.
    blend->gameplayColors[static_cast<std::size_t>(T::SpinUIColor)] = Color(1.0f, 0.0f, 0.0f, 0.5f);
    engine::GameObject* made = engine::GameObject::CreateDetached("Made");
    auto* animated = made->AddComponent<AnimatedGameplayColorOnGraphic>();
    animated->noteColorType = NoteColorType::SpinRight;
    animated->colorTypeString = "SpinUIColor";
    auto tmpl = std::make_unique<engine::ObjectTemplate>("Made");
    tmpl->SetRoot(made);
    auto* copy = engine::Instantiate(tmpl.get())->GetComponent<AnimatedGameplayColorOnGraphic>();
    copy->graphic = image;
    // The hue offset is a fraction of the circle, so 0 + 1/3 is 120 degrees, green. Alpha goes
    // from 0.5 to 0.75. ColorModification, in contrast, counts its hueOffset in degrees.
    copy->hueOffset = 1.0f / 3.0f;
    copy->alphaOffset = 0.25f;
    Step();
    EXPECT_EQ(image->color(), Color(0.0f, 1.0f, 0.0f, 0.75f)) << "a third of the circle on, alpha raised";
    copy->hueOffset = 0.0f;
    // Saturation 1 - 1 = 0 and lightness 0.5 + 0.5 = 1 make white from any hue. Alpha would be 0.5
    // - 1 = -0.5 and is held at 0.
    copy->saturationOffset = -1.0f;
    copy->lightnessOffset = 0.5f;
    copy->alphaOffset = -1.0f;
    Step();
    EXPECT_EQ(image->color(), Color(1.0f, 1.0f, 1.0f, 0.0f));
}

// Builds a template of a wedge with its three renderers and two meshes for each contrast list, and
// a live wheel to hang copies under. The tests make wedges with MakeWedge, set weights on them,
// call Step and read the outcome from the renderers.
class WedgeTest : public ColorApplierTest {
protected:
    void SetUp() override {
        ColorApplierTest::SetUp();
        wheel = Make("Wheel")->AddComponent<Wheel>();
        engine::GameObject* made = engine::GameObject::CreateDetached("Wedge");
        // The order of the names matters: the applier's Beam, Wedge and WedgeBright are fetched
        // below as children 0, 1 and 2, and a test later destroys child 0 as the Beam.
        for (const char* part : {"Beam", "Wedge", "Bright"}) {
            engine::GameObject* child = engine::GameObject::CreateDetached(part);
            child->transform()->SetParent(made->transform(), false);
            child->AddComponent<engine::MeshRenderer>();
        }
        auto* applier = made->AddComponent<WheelWedgeColorApplier>();
        applier->Beam = made->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
        applier->Wedge = made->transform()->GetChild(1)->gameObject()->GetComponent<engine::MeshRenderer>();
        applier->WedgeBright = made->transform()->GetChild(2)->gameObject()->GetComponent<engine::MeshRenderer>();
        for (auto* meshes : {&applier->mainMeshes, &applier->brightMeshes})
            for (int i = 0; i < 2; ++i) {
                // The fixture owns the meshes and the applier's lists only refer to them. Each
                // mesh sits behind its own unique_ptr, so its address stays good while the vector
                // grows. The renderers themselves get no mesh, which lets a test recognise an
                // untouched one by null.
                owned.push_back(std::make_unique<engine::Mesh>("mesh"));
                meshes->emplace_back(owned.back().get());
            }
        tmpl = std::make_unique<engine::ObjectTemplate>("Wedge");
        tmpl->SetRoot(made);
    }
    // The copy is made as a child of the wheel whose disableWedgesAmount it fades with. The kind
    // is set after instantiation, so nothing may be expected of the wedge before the next Step.
    WheelWedgeColorApplier* MakeWedge(NoteColorType type) {
        engine::GameObject* copy = engine::Instantiate(tmpl.get(), wheel->transform(), false);
        auto* applier = copy->GetComponent<WheelWedgeColorApplier>();
        applier->wedgeColorType = type;
        return applier;
    }
    // The tint is read from the renderer's property block and not from its material, because the
    // applier colours each renderer separately. The renderer must still exist.
    static Color Tint(const engine::Handle<engine::Renderer>& renderer) {
        return renderer->propertyBlock().properties().GetColor(engine::PropertyToID("_TintColor"));
    }
    // The cast holds because SetUp gives each part a MeshRenderer.
    static engine::Mesh* MeshOf(const engine::Handle<engine::Renderer>& renderer) {
        return static_cast<engine::MeshRenderer*>(renderer.Get())->mesh.Get();
    }
    static Color Faded(Color c, float alpha) { return Color(c.r, c.g, c.b, c.a * alpha); }

    Wheel* wheel = nullptr;
    std::vector<std::unique_ptr<engine::Mesh>> owned;
    std::unique_ptr<engine::ObjectTemplate> tmpl;
};

// Takes the weights through the cases that matter: none set, one set, two set, then the fade by
// the wheel, a lost renderer and the clean-up on destruction.
TEST_F(WedgeTest, TheWedgeBlendsItsTwoStrongestStatesAndFadesWithTheWheel) {
    WheelWedgeColorApplier* wedge = MakeWedge(NoteColorType::NoteB);
    Step();
    EXPECT_EQ(Tint(wedge->Beam), Slot(NoteColorType::NoteB, T::WheelIdleBeam)) << "all weights 0: the Idle colours";
    EXPECT_EQ(Tint(wedge->Wedge), Slot(NoteColorType::NoteB, T::WheelIdleWedge));
    EXPECT_EQ(Tint(wedge->WedgeBright), Slot(NoteColorType::NoteB, T::WheelIdleWedgeBright));
    wedge->Idle = 1.0f;
    Step();
    EXPECT_EQ(Tint(wedge->Wedge), Slot(NoteColorType::NoteB, T::WheelIdleWedge));
    // Scratch at 0.6 is the strongest and Idle at 0.3 the second. The mix is the strongest weight
    // as it stands, 0.6, and not its share of the sum, 0.6 / 0.9. The Idle colour comes from the
    // wedge's own kind, the Scratch colour from the Scratch blend.
    wedge->Idle = 0.3f;
    wedge->Scratch = 0.6f;
    Step();
    EXPECT_EQ(Tint(wedge->Beam), Color::Lerp(Slot(NoteColorType::NoteB, T::WheelIdleBeam),
                                             Slot(NoteColorType::Scratch, T::WheelScratchBBeam), 0.6f));
    // Scratch has to go back to 0, so that SpinLeft at 0.8 and the Idle weight of 0.3 are the two
    // strongest.
    wedge->Scratch = 0.0f;
    wedge->SpinLeft = 0.8f;
    Step();
    EXPECT_EQ(Tint(wedge->WedgeBright), Color::Lerp(Slot(NoteColorType::NoteB, T::WheelIdleWedgeBright),
                                                    Slot(NoteColorType::SpinLeft, T::WheelSpinWedgeBright), 0.8f));
    wedge->SpinLeft = 0.0f;
    wedge->Idle = 1.0f;
    // An amount of 1 hides the wedge, 0.25 leaves 1 - 0.25 = 0.75 of its alpha, and 3 must give 0
    // and not 1 - 3 = -2. Having 0.25 after 1 also shows that a hidden wedge comes back, so the
    // fade is not applied on top of the last one.
    for (float amount : {1.0f, 0.25f, 3.0f}) {
        wheel->disableWedgesAmount = amount;
        Step();
        const float visible = amount >= 1.0f ? 0.0f : 0.75f;
        EXPECT_EQ(Tint(wedge->Beam), Faded(Slot(NoteColorType::NoteB, T::WheelIdleBeam), visible)) << amount;
        EXPECT_EQ(Tint(wedge->WedgeBright), Faded(Slot(NoteColorType::NoteB, T::WheelIdleWedgeBright), visible)) << amount;
    }
    // Child 0 is the Beam. Its handle is empty from here on, and the frame must still get through
    // the other two renderers.
    engine::DestroyImmediate(wedge->gameObject()->transform()->GetChild(0)->gameObject());
    Step();  // a missing renderer is skipped
    // Fetched before the applier is destroyed, since the handle is a member of the applier. Only
    // the component is destroyed below; the renderer lives on its own object and can still be
    // asked.
    engine::Renderer* bright = wedge->WedgeBright.Get();
    ASSERT_TRUE(bright->HasPropertyBlock());
    engine::DestroyImmediate(wedge);
    EXPECT_FALSE(bright->HasPropertyBlock()) << "a destroyed applier takes its blocks away";
}

TEST_F(WedgeTest, OnlyANoteAWedgeTakesTheAlternativeContrastMesh) {
    // The service list is filled before CreateInstance, so that the player settings are kept in
    // memory for this test. It is emptied again at the end, because the list is static and would
    // carry over into other tests.
    PlayerServiceManager::PlatformServiceTypes() = {
        PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
    PlayerServiceManager::CreateInstance();
    ASSERT_NE(PlayerSettingsData::Instance(), nullptr);
    // The setting is used as an index into the mesh lists. With two meshes 5 becomes 1, while 0
    // further down picks the first mesh again at the next Step without any event.
    PlayerSettingsData::Instance()->UseAltContrastNote->Value(5);
    WheelWedgeColorApplier* noteA = MakeWedge(NoteColorType::NoteA);
    WheelWedgeColorApplier* noteB = MakeWedge(NoteColorType::NoteB);
    Step();
    EXPECT_EQ(MeshOf(noteA->Wedge), noteA->mainMeshes[1].Get()) << "5 clamped into two meshes";
    EXPECT_EQ(MeshOf(noteA->WedgeBright), noteA->brightMeshes[1].Get());
    EXPECT_EQ(MeshOf(noteB->Wedge), nullptr) << "a NoteB wedge never changes mesh";
    PlayerSettingsData::Instance()->UseAltContrastNote->Value(0);
    Step();
    EXPECT_EQ(MeshOf(noteA->Wedge), noteA->mainMeshes[0].Get());
    PlayerServiceManager::PlatformServiceTypes().clear();
}

// The pad and its line are blended separately, each from its own set of weights. As with the wheel
// wedge, the mix runs from the second strongest state to the strongest by the strongest weight
// itself: from On1 to Tap2 by 0.6.
TEST_F(ColorApplierTest, ThePadBlendsItsTwoStrongestBeatStates) {
    engine::GameObject* object = Make("Pad");
    auto* pad = MakeRect("PadImage")->gameObject()->AddComponent<engine::Image>();
    auto* line = MakeRect("LineImage")->gameObject()->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<BeatPadColorAnimator>();
    animator->padGraphic = pad;
    animator->padLineGraphic = line;
    animator->PadTap2 = 0.6f;
    animator->PadOn1 = 0.3f;
    animator->PadLineHit = 1.0f;
    Step();
    EXPECT_EQ(pad->color(), Color::Lerp(Slot(NoteColorType::Beat, T::BeatOnPad1), Slot(NoteColorType::Beat, T::BeatTapPad2), 0.6f));
    // The line: Hit is strongest, the second is On1 (equal weights go to 1).
    EXPECT_EQ(line->color(), Color::Lerp(Slot(NoteColorType::Beat, T::BeatOnPadLine1), Slot(NoteColorType::Beat, T::BeatHitPadLine), 1.0f));
    // All earlier pad weights are cleared so that Tap3 stands alone. PadLineHit stays at 1 and has
    // no part in the pad's colour.
    animator->PadTap2 = 0.0f;
    animator->PadOn1 = 0.0f;
    animator->PadTap3 = 0.5f;
    Step();
    // Alone above zero, Tap3 takes the place of the first largest, Hit, which becomes the second.
    EXPECT_EQ(pad->color(), Color::Lerp(Slot(NoteColorType::Beat, T::BeatHitPad), Slot(NoteColorType::Beat, T::BeatTapPad3), 0.5f));
}

// Follows one updater through a missing palette, indices past the end, the tint, forced alpha and
// two kinds of empty palette. The updater works in each Step, so changes to the palette need no
// announcement.
TEST_F(ColorApplierTest, ThePaletteUpdaterTakesTheCurrentListClampedAndNoListsGiveZero) {
    ColorPalette palette;
    palette.colorArrays = {{{Color::red}}, {{Color::green}}, {{Color::blue, Color(0.5f, 0.5f, 0.5f, 0.5f)}}};
    // Both indices lie past the end on purpose: 7 becomes list 2, and colorIndex 4 becomes entry 1
    // of that list, the half grey. Times the tint (1, 0.5, 1, 1) this is (0.5, 0.25, 0.5, 0.5).
    palette.currentPaletteIndex = 7;
    auto* image = MakeRect("Image")->gameObject()->AddComponent<engine::Image>();
    auto* camera = Make("Camera")->AddComponent<engine::Camera>();
    auto* updater = Make("Updater")->AddComponent<ColorPaletteUpdater>();
    updater->imagesToColor.emplace_back(image);
    updater->camerasToSetBackgroundColorOn.emplace_back(camera);
    updater->graphicsToColor.emplace_back();  // a missing entry is skipped
    Step();
    EXPECT_EQ(image->color(), Color::white) << "without a palette nothing is coloured";
    updater->palette = &palette;
    updater->colorIndex = 4;
    updater->colorTint = Color(1.0f, 0.5f, 1.0f, 1.0f);
    Step();
    EXPECT_EQ(image->color(), Color(0.5f, 0.25f, 0.5f, 0.5f)) << "list 7 of three is the third; index clamped";
    EXPECT_EQ(camera->backgroundColor, image->color());
    updater->alwaysFullAlpha = true;
    Step();
    EXPECT_EQ(image->color().a, 1.0f);

    palette.colorArrays.clear();
    // Switched off again, so that the colour expected from an empty palette can be zero in alpha
    // as well.
    updater->alwaysFullAlpha = false;
    Step();
    EXPECT_EQ(image->color(), Color()) << "a palette without lists is an empty list: the all-zero colour";
    // One list without colours is a case apart from no lists at all: the list index is valid here,
    // but colorIndex has no entry to be clamped to.
    palette.colorArrays = {{}};
    Step();
    EXPECT_EQ(image->color(), Color());
}

} // namespace
} // namespace vurn::rendertest
