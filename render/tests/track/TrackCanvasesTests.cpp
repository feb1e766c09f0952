// Tests of the track canvases: pooled region widgets placed by time, their colours and the bonus region.
#include <gtest/gtest.h>

#include <memory>

#include "core/time/Time.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/tests/colors/GameplayColorTestSupport.h"
#include "render/track/TrackCanvasesAndCamera.h"

namespace vurn::rendertest {
namespace {

using Canvases = TrackCanvasesAndCamera;

// Reads a controller from asset JSON in which only the parameter list varies. Its single state
// "Idle" has no transitions, so an animator using it merely holds the parameters that the code
// under test sets.
std::unique_ptr<engine::AnimatorController> Controller(const char* parameters) {
    auto read = engine::ReadAssetJson<engine::AnimatorController>(
        std::string(R"({"type": "engine::AnimatorController", "name": "Regions", "data": {"parameters": )") + parameters +
        R"(, "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]}})");
    EXPECT_TRUE(read.status.Ok()) << read.status.message;
    return std::move(read.value);
}

// Builds a small canvases object in code, with one template per region kind, so that pooling,
// placement and colours can be tested without the authored asset. The colour set-up comes from
// GameplayColorTest.
class TrackCanvasesTest : public GameplayColorTest {
protected:
    void SetUp() override {
        GameplayColorTest::SetUp();
        // The types match how the tests read the parameters: 1 is the integer "State", 0 the float
        // "Intensity" and 2 the bool "IsFinished".
        controller = Controller(R"([{"name": "State", "type": 1}, {"name": "Intensity", "type": 0}, {"name": "IsFinished", "type": 2}])");
        base = MakeBlender({0, 120, 240});
        // The table is built from the base blender, so the base has to exist first.
        table = GameplayColorBlender::CreateColorBlenders(*base);
    }
    void TearDown() override {
        // The active settings are static, and the render rate test leaves its own value in them;
        // without this reset it would carry over into later tests.
        GraphicsQualitySettings::ActiveSettings = {};
        table.reset();
        GameplayColorTest::TearDown();
    }
    // A region template under the canvas, of kind T, with an animator (and a track animator when asked).
    template <class T>
    engine::GameObject* RegionTemplate(engine::Transform* canvas, const char* name, bool trackAnimator = false) {
        engine::GameObject* object = MakeRect(name, canvas)->gameObject();
        object->AddComponent<T>();
        object->AddComponent<engine::Animator>()->runtimeAnimatorController = controller.get();
        // A scale other than 1 shows that the render rate multiplies the template's value instead
        // of replacing it.
        if (trackAnimator) object->AddComponent<TrackAnimator>()->timeScale = 2.0f;
        return object;
    }
    // Returns the component of an instantiated copy, not of the object assembled here.
    // AddComponent comes before the template references are assigned, so only the copy wakes with
    // all of them in place and can hide them and set up its pools.
    Canvases* MakeCanvases() {
        engine::GameObject* root = Make("Canvases");
        engine::RectTransform* canvas = MakeRect("Canvas", root->transform());
        engine::GameObject* bonus = Make("Bonus", canvas);
        auto* canvases = root->AddComponent<Canvases>();
        canvases->beatHoldRegion = RegionTemplate<TrackCanvasBeatRegion>(canvas, "Beat", true);
        canvases->scratchRegion = RegionTemplate<TrackCanvasScratchRegion>(canvas, "Scratch");
        canvases->leftSpinRegion = RegionTemplate<TrackCanvasSpinRegion>(canvas, "Left");
        canvases->rightSpinRegion = RegionTemplate<TrackCanvasSpinRegion>(canvas, "Right");
        canvases->bonusRegion = bonus->AddComponent<BonusRegion>();
        // Awake again as a template copy would, with the references set.
        engine::GameObject* copy = engine::Instantiate(root);
        engine::Destroy(root);
        return copy->GetComponent<Canvases>();
    }
    // The animators get this as a plain pointer, so the fixture keeps it for the whole test.
    std::unique_ptr<engine::AnimatorController> controller;
    std::unique_ptr<GameplayColorBlender> base;
    std::shared_ptr<GameplayColorBlender::Table> table;
};

TEST_F(TrackCanvasesTest, CreatingHidesTheTemplatesAndTheBonusRegion) {
    Canvases* canvases = MakeCanvases();
    EXPECT_FALSE(canvases->beatHoldRegion->activeSelf());
    EXPECT_FALSE(canvases->rightSpinRegion->activeSelf());
    EXPECT_FALSE(canvases->bonusRegion->gameObject()->activeSelf());
}

// Walks one region through its life: created for a span, shared by nearly equal spans, kept while
// asked for, hidden when not, and reused from the pool.
TEST_F(TrackCanvasesTest, ARegionIsFoundBySpanPlacedByTimeAndPooledWhenNotAskedFor) {
    Canvases* canvases = MakeCanvases();
    auto& beats = *canvases->beatHoldRegions;
    // Frame 0 at 100 pixels per unit of time, with the current time at 10.
    canvases->FrameStarted(0, 100.0f, 10.0f);
    auto* first = beats.GetRegion(0, 10.5f, 1.0f, 10.0f, 7);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sceneObject->activeSelf());
    // The offsets are time from now, scaled: (10.5 - 10) × 100 = 50 for the start and (11.5 - 10)
    // × 100 = 150 for the end.
    EXPECT_EQ(first->rectTransform->offsetMin(), engine::Vector2(0.0f, 50.0f));
    EXPECT_EQ(first->rectTransform->offsetMax(), engine::Vector2(0.0f, 150.0f));

    struct Case {
        float time, length;
        bool shared;
    };
    // Start and length are each matched with a small tolerance: 0.0009 off in both still finds the
    // first region, while 0.002 off in either one makes another. The differing last argument, 8
    // instead of 7, does not prevent sharing.
    for (const Case c : {Case{10.5009f, 0.9991f, true}, Case{10.502f, 1.0f, false}, Case{10.5f, 1.002f, false}}) {
        auto* other = beats.GetRegion(0, c.time, c.length, 10.0f, 8);
        EXPECT_EQ(other == first, c.shared) << c.time << " + " << c.length;
    }
    // The first region and the two whose spans did not match.
    EXPECT_EQ(canvases->allActiveRegions.size(), 3u);

    // Frame 1 asks only for the first again; the others are hidden and pooled.
    canvases->FrameStarted(1, 100.0f, 10.25f);
    beats.GetRegion(1, 10.5f, 1.0f, 10.25f, 7);
    // A state other than 0, so that the reset on reuse can be seen further down.
    first->animator->SetInteger(Canvases::StateHash, 2);
    canvases->FrameEnded(1, 100.0f, 10.25f);
    EXPECT_EQ(beats.activeRegions.size(), 1u);
    EXPECT_EQ(beats.unusedRegions.size(), 2u);
    EXPECT_EQ(canvases->allActiveRegions.size(), 1u);
    // The region has moved with the current time: (10.5 - 10.25) × 100 = 25.
    EXPECT_FLOAT_EQ(first->rectTransform->offsetMin().y, 25.0f);

    // Not asked for in frame 2: hidden, and back from the pool with "State" 0.
    canvases->FrameEnded(2, 100.0f, 10.25f);
    EXPECT_FALSE(first->sceneObject->activeSelf());
    auto* again = beats.GetRegion(3, 12.0f, 1.0f, 10.25f, 9);
    EXPECT_EQ(again, first) << "the pool is last in, first out";
    EXPECT_TRUE(again->sceneObject->activeSelf());
    EXPECT_EQ(again->animator->GetInteger(Canvases::StateHash), 0);
}

// Covers two things GetRegion and ClearRegions do apart from placement: scaling the track animator
// by the quality setting, and hiding all four kinds at once.
TEST_F(TrackCanvasesTest, ClearRegionsHidesEveryKindAndTrackAnimatorsFollowTheCanvasRenderRate) {
    Canvases* canvases = MakeCanvases();
    // Set before the request, because GetRegion applies the setting: 2 × 3 = 6.
    GraphicsQualitySettings::ActiveSettings.trackCanvasRenderTimeScale = 3.0f;
    auto* beat = canvases->beatHoldRegions->GetRegion(0, 1.0f, 1.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(beat->trackAnimator->timeScale, 6.0f);
    GraphicsQualitySettings::ActiveSettings.trackCanvasRenderTimeScale = 0.0f;
    // The same span returns the same region, whose scale is worked out again from the template's 2
    // and not from the 6 it had. Otherwise repeated requests would compound the factor.
    canvases->beatHoldRegions->GetRegion(0, 1.0f, 1.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(beat->trackAnimator->timeScale, 2.0f) << "a setting not above 0 counts as 1";

    auto* scratch = canvases->scratchRegions->GetRegion(0, 2.0f, 1.0f, 0.0f, 2);
    auto* left = canvases->leftSpinRegions->GetRegion(0, 3.0f, 1.0f, 0.0f, 3);
    auto* right = canvases->rightSpinRegions->GetRegion(0, 4.0f, 1.0f, 0.0f, 4);
    // No frame is ended here; clearing hides regions even though they were asked for in the
    // current frame.
    canvases->ClearRegions();
    for (engine::GameObject* object : {beat->sceneObject.Get(), scratch->sceneObject.Get(), left->sceneObject.Get(),
                                       right->sceneObject.Get()})
        EXPECT_FALSE(object->activeSelf()) << object->GetName();
    EXPECT_TRUE(canvases->allActiveRegions.empty());
}

// Gives the region's states pure colours, so that the mixed result tells which two states were
// chosen and at what weight.
TEST_F(TrackCanvasesTest, RegionColoursBlendTheTwoStrongestStates) {
    GameplayColorBlend* beatBlend = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Beat);
    using T = GameplayColorType;
    // Red belongs to a state that neither expectation includes, so any red in the result would
    // mean the wrong state was picked.
    beatBlend->gameplayColors[static_cast<std::size_t>(T::BeatActivePulseEdge)] = engine::Color(1, 0, 0, 1);
    beatBlend->gameplayColors[static_cast<std::size_t>(T::BeatActiveEdge)] = engine::Color(0, 1, 0, 1);
    beatBlend->gameplayColors[static_cast<std::size_t>(T::BeatIdleEdge)] = engine::Color(0, 0, 1, 1);
    auto* region = Make("Beat")->AddComponent<TrackCanvasBeatRegion>();
    auto* edge = MakeRect("Edge")->gameObject()->AddComponent<engine::Image>();
    region->edgeGraphics.emplace_back(edge);

    // Halfway from Idle's blue to Active's green gives (0, 0.5, 0.5).
    region->Idle = 0.5f;
    region->Active = 0.5f;
    region->Recolor();
    EXPECT_EQ(edge->color(), engine::Color(0, 0.5f, 0.5f, 1)) << "equal weights: the earlier state (Active) is the target";

    region->Idle = region->Active = 0.0f;
    region->Recolor();
    EXPECT_EQ(edge->color(), engine::Color(0, 1, 0, 1)) << "all weights 0: from state 1 (Active) to state 0, at weight 0";

    // State 3 is valid for both kinds, while 4 and -1 lie outside the range and must give
    // enumerator 0. The out-of-range calls reuse the variables of the valid call before them, so a
    // skipped write would leave an old value behind.
    T e, g, l, t, a;
    TrackCanvasBeatRegion::ColorTypesFromBeatState(3, e, g, l, t, a);
    EXPECT_EQ(a, T::BeatIdleTopArrows);
    TrackCanvasBeatRegion::ColorTypesFromBeatState(4, e, g, l, t, a);
    EXPECT_EQ(e, static_cast<T>(0));
    T backing, middle, zig, top;
    TrackCanvasScratchRegion::ColorTypesFromScratchState(3, backing, middle, zig, top);
    EXPECT_EQ(zig, T::ScratchActiveFullZigZag);
    TrackCanvasScratchRegion::ColorTypesFromScratchState(-1, backing, middle, zig, top);
    EXPECT_EQ(top, static_cast<T>(0));
}

// Uses a marker value in the material copy to see whether a colour change notice led to a
// recolour.
TEST_F(TrackCanvasesTest, ASpinRegionRecoloursItsArrowsOnlyForItsOwnColourType) {
    engine::Material arrows("Arrows");
    // Created detached so that the colour type and material can be set before the component wakes;
    // entering the scene through SetParent below is what makes the copy.
    engine::GameObject* object = engine::GameObject::CreateDetached("Spin");
    auto* spin = object->AddComponent<TrackCanvasSpinRegion>();
    spin->noteColorType = NoteColorType::SpinRight;
    spin->spinArrowMaterial = &arrows;
    object->transform()->SetParent(Make("Canvas")->transform());
    engine::Material* instance = spin->_spinArrowMaterialInstance.Get();
    ASSERT_NE(instance, nullptr) << "the copy is made and coloured when created";
    ASSERT_NE(instance, &arrows);
    const int blendAmount = engine::Shader::PropertyToID("_BlendAmount");
    // A recolour overwrites _BlendAmount, so -1 survives only if the notice was ignored.
    instance->SetFloat(blendAmount, -1.0f);
    GameplayColorBlender::NoteColorChanged(NoteColorType::SpinLeft);
    EXPECT_EQ(instance->properties().GetFloat(blendAmount), -1.0f);
    GameplayColorBlender::NoteColorChanged(NoteColorType::SpinRight);
    EXPECT_NE(instance->properties().GetFloat(blendAmount), -1.0f);
}

// Checks the values BonusRegion passes on to its animator, its rect and its particle systems.
TEST_F(TrackCanvasesTest, BonusIntensityFinishesAtOneAndSizeReachesTheParticles) {
    engine::GameObject* object = Make("Bonus");
    auto* bonus = object->AddComponent<BonusRegion>();
    bonus->bonusAnimator = object->AddComponent<engine::Animator>();
    bonus->bonusAnimator->runtimeAnimatorController = controller.get();
    bonus->bonusRect = MakeRect("Rect", object->transform());
    auto* particles = Make("Sparks")->AddComponent<engine::ParticleSystem>();
    // Different numbers on each axis reveal a size written to the wrong one: only y may change,
    // from 3 to 40.
    particles->shape.scale = engine::Vector3(2, 3, 4);
    bonus->particleSystems.emplace_back(particles);
    // The finish flag has a sharp limit: 0.999 leaves it off and 1 turns it on.
    for (const auto& [intensity, finished] : {std::pair{0.999f, false}, std::pair{1.0f, true}}) {
        bonus->SetIntensity(intensity);
        EXPECT_FLOAT_EQ(bonus->bonusAnimator->GetFloat("Intensity"), intensity);
        EXPECT_EQ(bonus->bonusAnimator->GetBool("IsFinished"), finished) << intensity;
    }
    bonus->SetSize(40.0f);
    bonus->SetPosition(12.0f);
    EXPECT_EQ(particles->shape.scale, engine::Vector3(2, 40, 4));
    EXPECT_FLOAT_EQ(bonus->bonusRect->rect().height, 40.0f);
    EXPECT_EQ(bonus->bonusRect->localPosition(), engine::Vector3(0, 12, 0));
}

} // namespace
} // namespace vurn::rendertest
