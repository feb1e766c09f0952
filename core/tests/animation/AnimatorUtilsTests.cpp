// Tests of the animator helpers, the real-time clip routine, and the rich-text helpers.
#include <gtest/gtest.h>

#include <memory>

#include "core/animation/AnimatorUtils.h"
#include "core/platform/Debug.h"
#include "core/text/RichTextUtils.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"

using namespace engine;
using vurn::AnimatorUtils;

namespace {

// Runs the animator helpers against real components in a test scene, then checks the rich-text and
// message helpers as plain functions. The parameter tests share a fixture that reads a small
// controller from JSON and steps the scene once before each body. The playback tests share another
// whose clip moves x from 0 to 1 in half a second, so the position shows how far the clip has run
// and a counter shows the completion callbacks. Coroutines are started on a behaviour, and this
// empty one serves as their host.
class RoutineHost : public MonoBehaviour {};

// Level and Count default to 1 and 3 rather than zero, so a reset to defaults can be told from a
// reset to zero.
std::unique_ptr<AnimatorController> Controller() {
    auto read = ReadAssetJson<AnimatorController>(R"({"type": "engine::AnimatorController", "name": "T", "data": {
        "parameters": [{"name": "Level", "type": 0, "defaultFloat": 1.0}, {"name": "On", "type": 2},
                       {"name": "Count", "type": 1, "defaultInt": 3}, {"name": "Go", "type": 3}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]}})");
    EXPECT_TRUE(read.status.Ok()) << read.status.message;
    return std::move(read.value);
}

class AnimatorUtilsTest : public engine::testing::SceneTest {
protected:
    // The animator is handed a raw pointer to this controller, so the fixture keeps it alive for
    // the length of the test.
    std::unique_ptr<AnimatorController> controller = Controller();
    Animator* animator = nullptr;
    const int level = Animator::StringToHash("Level");
    const int on = Animator::StringToHash("On");

    void SetUp() override {
        SceneTest::SetUp();
        animator = Make("Animated")->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller.get();
        Step();
    }
};

// The tolerance itself does not count as a difference: from 0, a value of 0.001 is dropped in both
// directions while 0.0011 is written.
TEST_F(AnimatorUtilsTest, SetFloatIfNeededWritesOnlyDifferencesAboveTheTolerance) {
    struct Case {
        float value;
        float expected;
    };
    // From 0 so that the difference 0.001 is exact in floats.
    const Case cases[] = {{0.001f, 0.0f}, {-0.001f, 0.0f}, {0.0011f, 0.0011f}, {-0.5f, -0.5f}};
    for (const Case& c : cases) {
        // Each row starts from 0 again, since a written value would change the difference the next
        // row is meant to test.
        animator->SetFloat(level, 0.0f);
        AnimatorUtils::SetFloatIfNeeded(animator, level, c.value);
        EXPECT_FLOAT_EQ(animator->GetFloat(level), c.expected) << c.value;
    }
}

TEST_F(AnimatorUtilsTest, SettersLeaveAnInactiveOrDisabledAnimatorAlone) {
    animator->SetEnabled(false);
    AnimatorUtils::SetFloatIfNeeded(animator, level, 5.0f);
    AnimatorUtils::SetBoolIfNeeded(animator, on, true);
    // 1 is the controller's default for Level, so reading it back shows that the 5 was not
    // written.
    EXPECT_FLOAT_EQ(animator->GetFloat(level), 1.0f);
    EXPECT_FALSE(animator->GetBool(on));

    animator->SetEnabled(true);
    // The component is enabled again here, so this half tests the inactive object alone.
    animator->gameObject()->SetActive(false);
    AnimatorUtils::SetFloatIfNeeded(animator, level, 5.0f);
    AnimatorUtils::SetBoolIfNeeded(animator, on, true);
    EXPECT_FLOAT_EQ(animator->GetFloat(level), 1.0f);
    EXPECT_FALSE(animator->GetBool(on));

    animator->gameObject()->SetActive(true);
    // The same call now takes effect, which shows that the earlier refusals came from the
    // animator's state and not from the parameter.
    AnimatorUtils::SetBoolIfNeeded(animator, on, true);
    EXPECT_TRUE(animator->GetBool(on));
    AnimatorUtils::SetFloatIfNeeded(nullptr, level, 5.0f); // a missing animator is ignored
}

TEST_F(AnimatorUtilsTest, ResetParametersRestoresDefaultsAndClearsTriggers) {
    animator->SetFloat(level, 4.0f);
    animator->SetBool(on, true);
    animator->SetInteger("Count", 9);
    animator->SetTrigger("Go");
    // Every parameter kind has been moved off its default by now, so each expectation below can
    // fail on its own.
    AnimatorUtils::ResetParameters(animator);
    EXPECT_FLOAT_EQ(animator->GetFloat(level), 1.0f);
    EXPECT_FALSE(animator->GetBool(on));
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
    AnimatorUtils::ResetParameters(nullptr);
}

TEST_F(AnimatorUtilsTest, StateTestsAndCurveEnds) {
    EXPECT_TRUE(AnimatorUtils::IsState(animator, Animator::StringToHash("Idle"), 0));
    EXPECT_FALSE(AnimatorUtils::IsState(animator, Animator::StringToHash("Other"), 0));
    // A missing animator reads as all zero, so only the hash 0 matches.
    EXPECT_TRUE(AnimatorUtils::IsState(nullptr, 0, 0));
    EXPECT_FALSE(AnimatorUtils::IsState(nullptr, Animator::StringToHash("Idle"), 0));

    // With a single key the end time is that key's time, 0.25, not a length measured from zero.
    const AnimationCurve one({Keyframe{0.25f, 1.0f}});
    const AnimationCurve two = AnimationCurve::Linear(0.5f, 0.0f, 2.0f, 1.0f);
    const AnimationCurve none;
    EXPECT_FLOAT_EQ(AnimatorUtils::GetEndTime(&one), 0.25f);
    EXPECT_FLOAT_EQ(AnimatorUtils::GetStartTime(&two), 0.5f);
    EXPECT_FLOAT_EQ(AnimatorUtils::GetEndTime(&two), 2.0f);
    // A curve without keys and a missing curve both read as time 0.
    EXPECT_FLOAT_EQ(AnimatorUtils::GetEndTime(&none), 0.0f);
    EXPECT_FLOAT_EQ(AnimatorUtils::GetStartTime(nullptr), 0.0f);
}

class RealTimePlayTest : public engine::testing::SceneTest {
protected:
    GameObject* object = nullptr;
    Animation* animation = nullptr;
    RoutineHost* host = nullptr;
    AnimationClip clip{"Slide"};
    int completions = 0;

    void SetUp() override {
        SceneTest::SetUp();
        object = Make("Slider");
        animation = object->AddComponent<Animation>();
        host = object->AddComponent<RoutineHost>();
        // The curve is linear, so x is twice the elapsed time: a step of 0.25 seconds adds 0.5.
        clip.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 0.5f, 1));
        animation->AddClip(&clip, "Slide");
    }
    void TearDown() override {
        // The time scale is static state that outlives the fixture, so a test that pauses the game
        // must not leave it at 0 for the next one.
        Time::SetTimeScale(1.0f);
        SceneTest::TearDown();
    }
    float X() const { return object->transform()->localPosition().x; }
};

TEST_F(RealTimePlayTest, WithTheTimeScaleItOnlyStartsTheClip) {
    Coroutine routine = host->StartCoroutine(AnimatorUtils::Play(animation, "Slide", true, [this] { ++completions; }));
    // With true as the third argument the routine has already ended when StartCoroutine returns,
    // while the clip plays on by itself.
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    Step(60);
    // Sixty steps leave ample time for the clip, yet the callback is not called in this mode.
    EXPECT_EQ(completions, 0);
}

TEST_F(RealTimePlayTest, PlaysOnRealTimeWhileTheGameIsPausedAndCompletesTwoResumesAfterTheEnd) {
    // Scaled time stands still from here on, so movement below can come from real time only.
    Time::SetTimeScale(0.0f);
    Coroutine routine = host->StartCoroutine(AnimatorUtils::Play(animation, "Slide", false, [this] { ++completions; }));
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Step(1, 0.25);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Step(1, 0.25); // this frame's sample reaches the end
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    // The end was sampled at 0.5 seconds. The first resume after it still does nothing, and the
    // second one calls back and ends the routine.
    Step(1, 0.25);
    EXPECT_EQ(completions, 0);
    Step(1, 0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(RealTimePlayTest, ALoopingClipStartsOverAndNeverCompletes) {
    // Set before Play starts, so the routine meets a looping clip from its first sample.
    clip.wrapMode = WrapMode::Loop;
    host->StartCoroutine(AnimatorUtils::Play(animation, "Slide", false, [this] { ++completions; }));
    Step(2, 0.25);
    // Two steps used up the 0.5 seconds of the clip; this third one lands 0.25 into the next pass,
    // where x is 0.5 again. Without the loop it would have stayed at 1.
    Step(1, 0.25);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Step(20, 0.25);
    EXPECT_EQ(completions, 0);
}

TEST(RichTextUtilsTest, MonospaceTagAndStyleFlags) {
    EXPECT_EQ(vurn::RichTextUtils::UniSpacing(std::string_view("12"), 0.7f), "<mspace=0.7em>12</mspace>");
    // Missing text stays missing instead of becoming an empty pair of tags.
    EXPECT_EQ(vurn::RichTextUtils::UniSpacing(std::nullopt, 0.7f), std::nullopt);
    // Setting or clearing a flag leaves the others alone: Italic survives the adding of Bold, and
    // Bold survives the removal of Italic.
    const FontStyles bold = vurn::RichTextUtils::SetFlag(FontStyles::Italic, FontStyles::Bold, true);
    EXPECT_EQ(bold, FontStyles::Italic | FontStyles::Bold);
    EXPECT_EQ(vurn::RichTextUtils::SetFlag(bold, FontStyles::Italic, false), FontStyles::Bold);
}

TEST(DebugFacadeTest, ComposesNumberedArguments) {
    // Arguments are picked by number, not by order of appearance. Doubled braces come out single,
    // and {2}, which has no argument, stays as written.
    EXPECT_EQ(vurn::Debug::Compose("{1} of {0} {{x}} {2}", {"a", "b"}), "b of a {x} {2}");
}

} // namespace
