// Tests of the track-time animation components: clip choice and blends, clip events, custom times, "beat" and retiring.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/testing/SceneTest.h"
#include "render/track/TrackAnimation.h"
#include "render/track/TrackAnimator.h"

namespace vurn::rendertest {
namespace {

// Records the value of each event it receives, in order, so a test can tell which events fired and
// whether one fired twice.
class Beats : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    std::vector<int> fired;
    bool OnAnimationEvent(std::string_view function, int value) override {
        // Events arrive by name. The table links the name used in the clips to the member
        // function, and the dispatcher looks it up there.
        static constexpr engine::AnimationEventMethod<Beats> methods[] = {{"OnBeat", &Beats::OnBeat}};
        return engine::DispatchAnimationEvent(*this, methods, function, value);
    }
    void OnBeat(int value) { fired.push_back(value); }
};
// Runs during static initialisation, so the type is registered before any test adds the component.
const engine::RegisterType<Beats, engine::MonoBehaviour> beatsType{"vurn::rendertest::TrackBeats"};

// Fills the third field, the one the Seconds rule reads. The others stay 0, so a component using
// another rule would not follow it.
TimePayload AtSeconds(float t) { return TimePayload{0.0f, 0.0f, t, 0.0f}; }

class TrackAnimationTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        object = Make("Animated");
        // The receiver sits on the same object as the animation whose events it is to record.
        beats = object->AddComponent<Beats>();
        track = object->AddComponent<TrackAnimation>();
        track->timeScaleType = TrackAnimationTimeScale::Seconds;
        // States are looked up by clip name, so the two clips need different ones.
        a.SetName("A");
        b.SetName("B");
    }
    // Fetched through the handle on each call, because the component can be replaced during a
    // test.
    engine::Animation& Anim() { return *track->_animation.Get(); }
    // Names of the enabled states with weight above 0.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (engine::AnimationState& s : Anim())
            if (s.enabled && s.weight > 0.0f) names.push_back(s.name());
        return names;
    }
    engine::GameObject* object = nullptr;
    Beats* beats = nullptr;
    TrackAnimation* track = nullptr;
    engine::AnimationClip a, b;
};

TEST_F(TrackAnimationTest, BlendClipsShowsOneClipUnlessBothDifferAndTheAmountIsBelowOne) {
    struct Case {
        const char* name;
        engine::AnimationClip* from;
        engine::AnimationClip* to;
        float amount;
        std::vector<std::string> shown;
    };
    // All cases run on one component, so states left by earlier cases must drop out: "no source"
    // has to show B alone although A was shown just before. The cross-fade comes last because the
    // checks after the loop read its weights.
    const std::vector<Case> cases = {{"same clip", &a, &a, 0.5f, {"A"}},
                                     {"no target", &a, nullptr, 0.5f, {"A"}},
                                     {"no source", nullptr, &b, 0.5f, {"B"}},
                                     {"amount 1", &a, &b, 1.0f, {"B"}},
                                     {"cross-fade", &a, &b, 0.25f, {"A", "B"}}};
    for (const Case& c : cases) {
        // BlendClips chooses the clips, and the update after it poses them, so the states are read
        // after both calls.
        track->BlendClips(c.from, c.to, c.amount);
        track->UpdateTimeReactiveObject(AtSeconds(0.5f));
        std::vector<std::string> shown = Shown();
        // The order of the states in the component is not part of the rule, so the names are
        // sorted before comparing.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.name;
    }
    // The cross-fade's weights: the shown clip takes the amount, the source the rest.
    EXPECT_FLOAT_EQ(Anim()["B"]->weight, 0.25f);
    EXPECT_FLOAT_EQ(Anim()["A"]->weight, 0.75f);
    EXPECT_EQ(Anim()["B"]->speed, 0.0f) << "posed, never advanced by the engine";
    EXPECT_FALSE(Anim().playAutomatically);
}

TEST_F(TrackAnimationTest, EventsFireInsideTheStepForwardOnlyAndNotOnLargeJumps) {
    // The times are picked for a window that leaves out the previous time and includes the new
    // one. Events at 1.0 and 1.1 can be passed in small steps, and the one at 2.0 by a jump.
    a.AddEvent({1.0f, "OnBeat", 1});
    a.AddEvent({1.1f, "OnBeat", 2});
    a.AddEvent({2.0f, "OnBeat", 3});
    track->triggerAnimationEvents = true;
    track->SetClip(&a);
    // The first update gives the next one a previous time to measure from.
    track->UpdateTimeReactiveObject(AtSeconds(0.9f));
    track->UpdateTimeReactiveObject(AtSeconds(1.0f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1})) << "an event exactly at t fires";
    track->UpdateTimeReactiveObject(AtSeconds(1.05f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1})) << "one exactly at the previous time does not fire again";
    track->UpdateTimeReactiveObject(AtSeconds(0.5f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1})) << "moving backwards fires nothing";
    // From 0.5 to 1.05 is a step of 0.55 s. It passes the event at 1.0 again but is too long to
    // fire it.
    track->UpdateTimeReactiveObject(AtSeconds(1.05f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1}));
    // A step of 0.15 s stays under the limit and passes 1.1, so event 2 fires.
    track->UpdateTimeReactiveObject(AtSeconds(1.2f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1, 2}));
    track->UpdateTimeReactiveObject(AtSeconds(2.15f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1, 2})) << "a jump of 0.2 s or more fires nothing";
    // Goes back to exactly 2.0, which fires nothing. The next step covers the times after 2.0 up
    // to 2.1, so the event at 2.0 is left out once more.
    track->UpdateTimeReactiveObject(AtSeconds(2.0f));
    track->UpdateTimeReactiveObject(AtSeconds(2.1f));
    EXPECT_EQ(beats->fired, (std::vector<int>{1, 2}));
}

TEST_F(TrackAnimationTest, TheTimeRulesAndACustomTimeEntryPoseClipAndSource) {
    track->timeScale = 2.0f;
    track->barOffset = 0.5f;
    track->BlendClips(&a, &b, 0.5f);
    // The rules read different fields, then add the offset and multiply by the scale. Beat uses
    // the first: (3 + 0.5) * 2 = 7. Bar uses the second: (1 + 0.5) * 2 = 3. Seconds gives (7 +
    // 0.5) * 2 = 15 and TimeSinceStartup (11 + 0.5) * 2 = 23.
    const TimePayload payload{3.0f, 1.0f, 7.0f, 11.0f};
    struct Case {
        TrackAnimationTimeScale rule;
        float t;
    };
    for (const Case c : {Case{TrackAnimationTimeScale::Bar, 3.0f}, Case{TrackAnimationTimeScale::Beat, 7.0f},
                         Case{TrackAnimationTimeScale::Seconds, 15.0f},
                         Case{TrackAnimationTimeScale::TimeSinceStartup, 23.0f}}) {
        track->timeScaleType = c.rule;
        track->UpdateTimeReactiveObject(payload);
        EXPECT_FLOAT_EQ(Anim()["B"]->time, c.t) << engine::EnumToName(c.rule);
        EXPECT_FLOAT_EQ(Anim()["A"]->time, c.t) << engine::EnumToName(c.rule);
    }
    track->timeScaleType = TrackAnimationTimeScale::CustomTime;
    // A custom time is used as it is. With offset and scale applied it would be (4 + 0.5) * 2 = 9.
    track->CustomTime = 4.0f;
    track->UpdateTimeReactiveObject(payload);
    EXPECT_FLOAT_EQ(Anim()["B"]->time, 4.0f);
    // An entry for the shown clip takes precedence over CustomTime, which is still 4 here.
    track->CustomTimeForClip[&b] = 1.5f;
    track->UpdateTimeReactiveObject(payload);
    EXPECT_FLOAT_EQ(Anim()["B"]->time, 1.5f);
    EXPECT_FLOAT_EQ(Anim()["A"]->time, 1.5f) << "the source takes the shown clip's entry";
}

TEST_F(TrackAnimationTest, AReplacedClipLeavesTheComponentInTheThirdRenderedFrameAfterItsLastUse) {
    track->SetClip(&a);
    track->UpdateTimeReactiveObject(AtSeconds(0.0f));
    track->SetClip(&b);
    for (int frame = 1; frame <= 3; ++frame) {
        // Step comes before the update so that each pass is a new rendered frame. A stays through
        // the first two frames and is gone in the third, while B remains the only clip.
        Step();
        track->UpdateTimeReactiveObject(AtSeconds(0.0f));
        EXPECT_EQ(Anim()["A"] != nullptr, frame < 3) << "frame " << frame << " after A's last use";
    }
    EXPECT_NE(Anim()["B"], nullptr);
    EXPECT_EQ(Anim().GetClipCount(), 1);
}

TEST_F(TrackAnimationTest, AStateRemovedFromOutsideRebuildsTheComponent) {
    track->SetClip(&a);
    track->UpdateTimeReactiveObject(AtSeconds(0.0f));
    // Keeps hold of the present component, to show later that it was replaced and not repaired.
    engine::Handle<engine::Animation> before = track->_animation;
    // Takes the state away without going through TrackAnimation, which finds out at its next
    // update.
    before->RemoveClip("A");
    track->UpdateTimeReactiveObject(AtSeconds(0.25f));
    ASSERT_NE(track->_animation.Get(), nullptr);
    EXPECT_FALSE(before) << "the old component is destroyed at once";
    ASSERT_NE(Anim()["A"], nullptr);
    // The new component is already posed at the requested time, so no update is lost to the
    // rebuild.
    EXPECT_FLOAT_EQ(Anim()["A"]->time, 0.25f);
}

// Builds the smallest controller the test needs: one parameter named beat and a single state. A
// failed read is reported here with the reader's message.
std::unique_ptr<engine::AnimatorController> BeatController() {
    auto read = engine::ReadAssetJson<engine::AnimatorController>(
        R"({"type": "engine::AnimatorController", "name": "Beat", "data": {"parameters": [{"name": "beat", "type": 0}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]}})");
    EXPECT_TRUE(read.status.Ok()) << read.status.message;
    return std::move(read.value);
}

class TrackAnimatorTest : public engine::testing::SceneTest {};

TEST_F(TrackAnimatorTest, BeatIsTheSignedFractionOfTheComputedTime) {
    // The animator is given a plain pointer, so this local has to keep the controller alive until
    // the test ends.
    auto controller = BeatController();
    auto* animator = Make("Animated")->AddComponent<TrackAnimator>();
    ASSERT_NE(animator->_animator.Get(), nullptr) << "the animator is added when missing";
    animator->_animator->runtimeAnimatorController = controller.get();
    animator->timeScaleType = TrackAnimationTimeScale::Seconds;
    // The fraction keeps the sign of the time: -0.25 stays -0.25, where rounding down would give
    // 0.75. A whole number such as 3 gives 0.
    for (const auto& [t, beat] : {std::pair{2.25f, 0.25f}, std::pair{-0.25f, -0.25f}, std::pair{3.0f, 0.0f}}) {
        animator->UpdateTimeReactiveObject(AtSeconds(t));
        EXPECT_FLOAT_EQ(animator->_animator->GetFloat("beat"), beat) << "t = " << t;
    }
}

} // namespace
} // namespace vurn::rendertest
