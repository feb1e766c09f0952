// Tests of controllers played through the engine's frames: clip values,
// events, transitions and their cross-fades, Play, layers, update modes and
// writing defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/tests/animation/AnimatorTestSupport.h"

namespace engine {
namespace {

using testing::AnimatorDriven;
using testing::MakeController;
using testing::Ramp;
using testing::RecordingBehaviour;

// Builds controllers from JSON text, plays them on a small rig and checks what reaches the driven
// component. Make joins an object, an AnimatorDriven and an Animator; Step then runs whole engine
// frames, of 1/60 s unless a length is given, while Update moves one animator directly. Results
// are read from the driven fields, the beats its events leave, the animator's state info and the
// journal of RecordingBehaviour. The time scale and that journal are shared by the whole process,
// so TearDown resets both for the next test.
class AnimatorPlaybackTest : public testing::SceneTest {
protected:
    struct Rig {
        GameObject* object = nullptr;
        AnimatorDriven* driven = nullptr;
        Animator* animator = nullptr;
    };
    // The driven component first, so the animator binds to it when enabled.
    Rig Make(AnimatorController* controller, const std::string& name = "Animated") {
        Rig rig;
        // The base class must be named, because the Make declared here hides the one in SceneTest.
        rig.object = SceneTest::Make(name);
        rig.driven = rig.object->AddComponent<AnimatorDriven>();
        rig.animator = rig.object->AddComponent<Animator>();
        // Assigned once the animator is already on the object, so playing must also start for a
        // controller that arrives late.
        rig.animator->runtimeAnimatorController = controller;
        return rig;
    }
    void TearDown() override {
        // One test stops the clock with a scale of 0; left so, later tests would step without
        // scaled time moving.
        Time::SetTimeScale(1.0f);
        RecordingBehaviour::journal.clear();
        SceneTest::TearDown();
    }
};

// Three constant states: A drives 0, B 1, C 2, each clip 1 s long.
std::string ConstantClips() {
    // Gives only the "clips" member, without braces, so the caller adds these and the comma before
    // "layers". A ramp whose two ends are equal holds its value. States choose a clip by name, so
    // a state called A may well play One.
    return R"("clips": [{"name": "Zero", "clip": {"curves": [)" + Ramp("level", 0, 0) + R"(]}},
                        {"name": "One", "clip": {"curves": [)" + Ramp("level", 1, 1) + R"(]}},
                        {"name": "Two", "clip": {"curves": [)" + Ramp("level", 2, 2) + R"(]}}])";
}

TEST_F(AnimatorPlaybackTest, ARampReachesHalfWayAfterHalfASecondAtAnyFrameRate) {
    auto controller = MakeController(R"({"clips": [{"name": "Ramp", "clip": {"curves": [)" + Ramp("level", 0, 1) +
                                     R"(]}}], "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Ramp"}]}]})");
    for (int fps : {60, 30, 20}) {
        Rig rig = Make(controller.get());
        // Half a second at each rate: 30 frames of 1/60 s, 15 of 1/30 s or 10 of 1/20 s. The ramp
        // takes 1 s, so level and normalizedTime are both 0.5.
        Step(fps / 2, 1.0 / fps);
        EXPECT_NEAR(rig.driven->level, 0.5f, 1e-4f) << fps << " fps";
        EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << fps << " fps";
        // Removed before the next rate, so that a single rig is stepped at a time.
        DestroyImmediate(rig.object);
    }
    // The driven component may come after the animator: clips bind on the first step.
    GameObject* object = SceneTest::Make("Late");
    auto* animator = object->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller.get();
    auto* driven = object->AddComponent<AnimatorDriven>();
    Step(30);
    EXPECT_NEAR(driven->level, 0.5f, 1e-4f);
}

TEST_F(AnimatorPlaybackTest, AClipEventFiresOnceEvenWhenAFrameStepsOverIt) {
    auto controller = MakeController(R"({"clips": [
        {"name": "Once", "clip": {"curves": [)" + Ramp("other", 0, 1) + R"(],
                                  "events": [{"time": 0.25, "functionName": "OnBeat", "intParameter": 7},
                                             {"time": 0, "functionName": "OnBeat", "intParameter": 0}]}},
        {"name": "Loop", "clip": {"wrapMode": 2, "curves": [)" + Ramp("other", 0, 1) + R"(],
                                  "events": [{"time": 0.25, "functionName": "OnBeat", "intParameter": 7}]}}],
        "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Once"}, {"name": "B", "clip": "Loop"}]}]})");
    Rig rig = Make(controller.get());
    // 0.1 s frames: one steps from 0.2 to 0.3.
    Step(20, 0.1);
    // Two seconds have passed on a clip of one second that does not loop, so neither event comes
    // again. They fire by time although the file lists 0.25 first, and the event at 0 is not lost
    // on the first frame.
    EXPECT_EQ(rig.driven->beats, (std::vector<int>{0, 7}));

    // A looping clip passes it once a loop: at 0.25, 1.25 and 2.25 s.
    rig.driven->beats.clear();
    rig.animator->Play("B", 0, 0.0f);
    // 2.3 s, just past the third meeting at 2.25 and well before the fourth at 3.25.
    Step(23, 0.1);
    EXPECT_EQ(rig.driven->beats, (std::vector<int>{7, 7, 7}));
}

TEST_F(AnimatorPlaybackTest, ATriggerIsResetByTheTransitionThatUsesIt) {
    auto controller = MakeController(R"({"parameters": [{"name": "Tap", "type": 3}, {"name": "Other", "type": 3}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "Idle", "transitions": [{"destination": "Flash", "conditions": [{"mode": 0, "parameter": "Tap"}]}]},
            {"name": "Flash"}]}]})");
    Rig rig = Make(controller.get());
    rig.animator->SetTrigger("Tap");
    rig.animator->SetTrigger("Other");
    // A transition without a duration is complete within the frame that takes it, so a single step
    // is enough to be in Flash.
    Step();
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Flash"));
    EXPECT_FALSE(rig.animator->IsTriggerSet("Tap"));
    // A trigger no transition tested stays set.
    EXPECT_TRUE(rig.animator->IsTriggerSet("Other"));
}

TEST_F(AnimatorPlaybackTest, AnExitTimeTransitionCrossFadesBothStatesAndTheirEvents) {
    // A (0, looping, an event at 0.05) fades into B (1, an event at 0.05) from
    // A's end, over 0.2 s.
    auto controller = MakeController(R"({"clips": [
        {"name": "Zero", "clip": {"wrapMode": 2, "curves": [)" + Ramp("level", 0, 0) + R"(],
                                  "events": [{"time": 0.05, "functionName": "OnBeat", "intParameter": 1}]}},
        {"name": "One", "clip": {"curves": [)" + Ramp("level", 1, 1) + R"(],
                                 "events": [{"time": 0.05, "functionName": "OnBeat", "intParameter": 2}]}}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "A", "clip": "Zero", "transitions": [{"destination": "B", "hasExitTime": true, "exitTime": 1,
                                                          "duration": 0.2}]},
            {"name": "B", "clip": "One"}]}]})");
    for (int fps : {60, 30}) {
        Rig rig = Make(controller.get());
        // 66 or 33 frames. The fade starts when A ends at 1.0 s and lasts 0.2 s, so at 1.1 s both
        // states weigh one half: 0 x 0.5 + 1 x 0.5 = 0.5.
        Step(fps * 11 / 10, 1.0 / fps); // 1.1 s: half way through the fade
        EXPECT_TRUE(rig.animator->IsInTransition(0)) << fps;
        // The state being left stays the current one until the fade is over.
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("A")) << fps;
        EXPECT_NEAR(rig.driven->level, 0.5f, 1e-3f) << fps;
        // A's second pass and B's start both passed 0.05 during the fade.
        EXPECT_EQ(rig.driven->beats, (std::vector<int>{1, 1, 2})) << fps;

        // 10 or 5 more frames, which takes the time past the end of the fade at 1.2 s.
        Step(fps / 6, 1.0 / fps); // 1.2666 s
        EXPECT_FALSE(rig.animator->IsInTransition(0)) << fps;
        const AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("B")) << fps;
        // B has played since the fade began at 1.0 s, not since it ended: 1.2667 - 1.0 = 0.2667.
        EXPECT_NEAR(info.normalizedTime, 0.2667f, 1e-3f) << fps;
        EXPECT_FLOAT_EQ(rig.driven->level, 1.0f) << fps;
        DestroyImmediate(rig.object);
    }
}

TEST_F(AnimatorPlaybackTest, PlayJumpsAtOnceAndMinusInfinityKeepsTheStatePlaying) {
    engine::testing::LogCapture log;
    auto controller = MakeController(R"({"clips": [{"name": "Ramp", "clip": {"curves": [)" + Ramp("level", 0, 1) + R"(]}}],
        "layers": [{"name": "Base Layer", "states": [{"name": "A"}, {"name": "State", "clip": "Ramp"}]}]})");
    Rig rig = Make(controller.get());
    // Takes effect without a step: the info read on the next line already shows the new state and
    // time.
    rig.animator->Play("State", 0, 0.5f);
    AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    // The short hash covers the state's name alone, the full one the layer and the state joined by
    // a dot. IsName accepts either form.
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("State"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.State"));
    EXPECT_TRUE(info.IsName("Base Layer.State"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    Step(6, 0.05);
    // Six frames of 0.05 s add 0.3 to the starting time of 0.5.
    EXPECT_NEAR(rig.driven->level, 0.8f, 1e-4f);

    // Played again without a time it carries on; with one it starts there.
    rig.animator->Play(Animator::StringToHash("State"));
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4f);
    // With -1 for the layer the state is still found on layer 0, and the explicit time of 0
    // restarts it although it is already playing.
    rig.animator->Play("State", -1, 0.0f);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // An unknown state is a warning, once, and changes nothing.
    rig.animator->Play("Missing");
    rig.animator->Play("Missing", 0, 0.5f);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("State"));
    // Both calls above name the same missing state, by different arguments, and share one warning.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(AnimatorPlaybackTest, StateBehavioursAreToldOfEachEnterAndExitOnce) {
    auto controller = MakeController(R"({"parameters": [{"name": "Go", "type": 2}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "A", "behaviours": [{"type": "RecordingBehaviour", "data": {"tag": "listed"}}],
             "transitions": [{"destination": "B", "conditions": [{"mode": 0, "parameter": "Go"}]}]},
            {"name": "B", "transitions": [{"destination": "A", "duration": 0.5,
                                           "conditions": [{"mode": 1, "parameter": "Go"}]}]}]}]})");
    Rig rig = Make(controller.get());
    // Adds a behaviour from code, next to the one the file lists for A, so the journal can tell
    // the two sources apart by their tags.
    auto* added = rig.animator->AddStateBehaviour<RecordingBehaviour>(0, "B");
    ASSERT_NE(added, nullptr);
    added->tag = "added";
    // A state that does not exist gives null, so callers have to check the result before using it.
    EXPECT_EQ(rig.animator->AddStateBehaviour<RecordingBehaviour>(0, "Missing"), nullptr);

    Step(3);
    rig.animator->SetBool("Go", true);
    Step(3);
    rig.animator->SetBool("Go", false);
    Step(60); // the fade back to A takes half a second
    // In a transition the new state is entered before the old one is exited, even when there is no
    // fade, as from A to B. In the fade back, A is entered as it begins and B is exited once it is
    // over, so only the end of the fade brings the last entry.
    EXPECT_EQ(RecordingBehaviour::journal,
              (std::vector<std::string>{"listed enter A", "added enter B", "listed exit A", "listed enter A",
                                        "added exit B"}));
    EXPECT_GT(RecordingBehaviour::updates, 60);

    // Play replaces the state now; its notices come with the next step.
    RecordingBehaviour::journal.clear();
    // Must be set before B plays: B goes back to A whenever Go is false, which would add further
    // notices.
    rig.animator->SetBool("Go", true);
    rig.animator->Play("B");
    EXPECT_TRUE(RecordingBehaviour::journal.empty());
    Step();
    // After Play the order is the other way round from a transition: first the exit, then the
    // enter.
    EXPECT_EQ(RecordingBehaviour::journal, (std::vector<std::string>{"listed exit A", "added enter B"}));
}

// Entering its state, plays another and turns its object off, as a menu's
// last state does.
class PlayOnEnter : public StateMachineBehaviour {
public:
    // Runs while the animator is still working through its own step, so the animator must cope
    // with its state being replaced and its object turned off before this call returns.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        animator.Play("A");
        animator.gameObject()->SetActive(false);
    }
};
// Without this the controller text below could not name the type as a behaviour.
const RegisterType<PlayOnEnter, StateMachineBehaviour> playOnEnterRegistration{"engine::tests::PlayOnEnter"};

TEST_F(AnimatorPlaybackTest, ABehaviourMayPlayAnotherStateFromItsEnterCall) {
    auto controller = MakeController("{" + ConstantClips() + R"(, "layers": [{"name": "Base Layer", "states": [
            {"name": "A", "clip": "One", "transitions": [{"destination": "B", "hasExitTime": true, "exitTime": 0.5}]},
            {"name": "B", "clip": "Two", "behaviours": [{"type": "engine::tests::PlayOnEnter"}]}]}]})");
    Rig rig = Make(controller.get());
    // 40 frames are about 0.67 s. A leaves at 0.5 s, so B is entered, and its behaviour run, well
    // before the last frame.
    Step(40);
    // Turned off at B's entry: the field is back at its default and the state at A.
    EXPECT_FALSE(rig.object->activeSelf());
    // 0.25 is what the field held before it was driven. B's clip would have left 2 and A's 1, so
    // turning the object off during the step still restores it.
    EXPECT_FLOAT_EQ(rig.driven->level, 0.25f);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    rig.object->SetActive(true);
    Step(6);
    EXPECT_FLOAT_EQ(rig.driven->level, 1.0f);
    // Six frames of 1/60 s make 0.1, so A started from 0 when the object was turned on again,
    // without time from before.
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimatorPlaybackTest, DisablingWritesTheDefaultsBackAndEnablingStartsOver) {
    auto controller = MakeController(R"({"parameters": [{"name": "Go", "type": 2}], "clips": [
        {"name": "Move", "clip": {"curves": [)" + Ramp("level", 0, 1) + R"(,
            {"path": "Child", "type": "Transform", "property": "localPosition.y",
             "curve": {"keys": [{"time": 0, "value": 5}, {"time": 1, "value": 5}]}}]}}],
        "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Move",
            "transitions": [{"destination": "B", "conditions": [{"mode": 0, "parameter": "Go"}]}]}, {"name": "B"}]}]})");
    GameObject* object = SceneTest::Make("Animated");
    auto* driven = object->AddComponent<AnimatorDriven>();
    // The child needs its name and its pose before the animator plays, since the curve finds it by
    // the path "Child" and the pose is the default to be restored.
    GameObject* child = SceneTest::Make("Child", object->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* animator = object->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller.get();

    struct Case {
        const char* how;
        // Lambdas that capture nothing convert to plain function pointers, which is why the
        // animator is passed in as an argument.
        void (*off)(Animator&);
        void (*on)(Animator&);
    };
    const Case cases[] = {
        {"animator disabled", [](Animator& a) { a.SetEnabled(false); }, [](Animator& a) { a.SetEnabled(true); }},
        {"object deactivated", [](Animator& a) { a.gameObject()->SetActive(false); },
         [](Animator& a) { a.gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        animator->SetBool("Go", false);
        // Both cases use the same animator, so the second time round 0.5 is reached only if
        // enabling really began again from 0.
        Step(30);
        EXPECT_NEAR(driven->level, 0.5f, 1e-4f) << c.how;
        EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 5, 3)) << c.how;
        // Changed just so that the check after enabling can see the weight go back to 1.
        animator->SetLayerWeight(0, 0.5f);
        c.off(*animator);
        // The defaults are back as soon as the call returns, with no step in between; the child's
        // y goes from 5 to 2 likewise.
        EXPECT_FLOAT_EQ(driven->level, 0.25f) << c.how;
        EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2, 3)) << c.how;
        // Frames that pass while the animator is off must not write to the fields.
        Step(5);
        EXPECT_FLOAT_EQ(driven->level, 0.25f) << c.how;

        // Set while the animator is off, and dropped when it starts over. If it were kept, the
        // machine would leave A for B on the next step.
        animator->SetBool("Go", true);
        c.on(*animator);
        // Parameters, weights and states as they started.
        EXPECT_FALSE(animator->GetBool("Go")) << c.how;
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f) << c.how;
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << c.how;
    }
}

TEST_F(AnimatorPlaybackTest, WritingTheDefaultsPutsThemBackAndPlaysOnFromThere) {
    auto controller = MakeController(R"({"clips": [{"name": "Move", "clip": {"curves": [)" + Ramp("level", 0, 1) +
                                     R"(]}}], "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Move"}]}]})");
    GameObject* object = SceneTest::Make("Animated");
    auto* driven = object->AddComponent<AnimatorDriven>();
    // Differs from the 0.25 the component starts with, which shows that the defaults come from the
    // object as it was found and not from its type.
    driven->level = 7.0f;
    auto* animator = object->AddComponent<Animator>();
    animator->WriteDefaultValues();  // nothing bound yet: nothing to write
    EXPECT_FLOAT_EQ(driven->level, 7.0f);
    animator->runtimeAnimatorController = controller.get();
    Step(30);
    EXPECT_NEAR(driven->level, 0.5f, 1e-4f);
    // The field changes at once, but the state's time does not: six more frames lead from 0.5 to
    // 0.6 instead of starting again at 0.1.
    animator->WriteDefaultValues();
    EXPECT_FLOAT_EQ(driven->level, 7.0f);
    const float time = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Step(6);
    EXPECT_NEAR(driven->level, 0.6f, 1e-4f) << "still playing, not started over";
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, time);
}

TEST_F(AnimatorPlaybackTest, LayersOverrideOrAddByTheirWeights) {
    // The base holds 0.2; "Over" holds 1; "Add" ramps 0 -> 1 (so adds 0.5 at 0.5 s);
    // "Aside" drives only the other field and leaves level as the layers below made it.
    auto controller = MakeController(R"({"clips": [
        {"name": "Low", "clip": {"curves": [)" + Ramp("level", 0.2f, 0.2f) + R"(]}},
        {"name": "High", "clip": {"curves": [)" + Ramp("level", 1, 1) + R"(]}},
        {"name": "Up", "clip": {"curves": [)" + Ramp("level", 0, 1) + R"(]}},
        {"name": "Other", "clip": {"curves": [)" + Ramp("other", 3, 3) + R"(]}}],
        "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Low"}]},
                   {"name": "Over", "defaultWeight": 0, "states": [{"name": "A", "clip": "High"}]},
                   {"name": "Add", "defaultWeight": 0, "blending": 1, "states": [{"name": "A", "clip": "Up"}]},
                   {"name": "Aside", "defaultWeight": 1, "states": [{"name": "A", "clip": "Other"}]}]})");
    Rig rig = Make(controller.get());
    struct Case {
        float over, add, level;
    };
    // An override layer blends from the value below towards its own, and an additive one then adds
    // its weighted share. With both at one half: 0.2 + (1 - 0.2) x 0.5 = 0.6, then 0.6 + 0.5 x 0.5
    // = 0.85. At weight 0 a layer leaves the 0.2 of the base.
    const Case cases[] = {{0, 0, 0.2f}, {1, 0, 1.0f}, {0.5f, 0, 0.6f}, {0, 1, 0.7f}, {0, 0.5f, 0.45f}, {0.5f, 0.5f, 0.85f}};
    for (const Case& c : cases) {
        // Puts all layers back to time 0, so that each case samples the ramp at the same 0.5 s. It
        // has to come before the weights are set, as it resets those too.
        rig.animator->Rebind();
        rig.animator->SetLayerWeight(1, c.over);
        rig.animator->SetLayerWeight(2, c.add);
        rig.animator->Update(0.5f);
        EXPECT_NEAR(rig.driven->level, c.level, 1e-5f) << "override " << c.over << ", additive " << c.add;
        // Aside keeps its field at 3 whatever the weights of the other layers, which do not drive
        // it.
        EXPECT_FLOAT_EQ(rig.driven->other, 3.0f);
    }
}

TEST_F(AnimatorPlaybackTest, UnscaledTimeRunsWhileTheGameClockIsStopped) {
    auto controller = MakeController(R"({"clips": [{"name": "Ramp", "clip": {"curves": [)" + Ramp("level", 0, 1) +
                                     R"(]}}], "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Ramp"}]}]})");
    Rig scaled = Make(controller.get(), "Scaled");
    Rig unscaled = Make(controller.get(), "Unscaled");
    unscaled.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Rig physics = Make(controller.get(), "Physics");
    physics.animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
    Time::SetTimeScale(0.0f);
    Step(30);
    // The field would be 0.25 if nothing had been written, so 0 shows that a stopped animator
    // still applies its state, at the ramp's start.
    EXPECT_FLOAT_EQ(scaled.driven->level, 0.0f);
    EXPECT_FLOAT_EQ(physics.driven->level, 0.0f);
    EXPECT_NEAR(unscaled.driven->level, 0.5f, 1e-4f);
    // The animator's own speed scales either clock.
    unscaled.animator->speed = 0.5f;
    // 30 frames are 0.5 s, halved by the speed: 0.5 + 0.25 = 0.75.
    Step(30);
    EXPECT_NEAR(unscaled.driven->level, 0.75f, 1e-4f);
}

TEST_F(AnimatorPlaybackTest, AnyStateTransitionsLeaveWhateverPlays) {
    auto controller = MakeController(R"({"parameters": [{"name": "Hit", "type": 3}, {"name": "Down", "type": 2}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "Flash"}, {"name": "Hit"}, {"name": "C"}],
            "anyStateTransitions": [
                {"destination": "Hit", "canTransitionToSelf": true, "conditions": [{"mode": 0, "parameter": "Hit"}]},
                {"destination": "C", "conditions": [{"mode": 0, "parameter": "Down"}]}]}]})");
    Rig rig = Make(controller.get());
    for (const char* from : {"Idle", "Flash"}) {
        // Moves the machine out of the state the last round ended in, so that each round enters
        // Hit from a different one.
        rig.animator->Play(from, 0, 0.0f);
        Step(2);
        rig.animator->SetTrigger("Hit");
        Step();
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Hit")) << from;
    }
    // To itself again when allowed...
    Step(30);
    rig.animator->SetTrigger("Hit");
    Step();
    // About half a second was played in Hit before the trigger, so a time this small means that
    // the state began again.
    EXPECT_LT(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
    // ...but a bool held on does not restart a state that may not.
    rig.animator->SetBool("Down", true);
    Step(30);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
    // C has no clip, and its time still advances by one each second. If Down, which stays true,
    // restarted it every frame, the time would remain near 0; the tolerance allows for the frame
    // that enters C.
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
}

TEST_F(AnimatorPlaybackTest, InterruptionSourcesDecideWhoMayCutAFadeShort) {
    // A fades to B over 1 s; both A and B go to C on "Skip".
    struct Case {
        int source;
        const char* currentAfter;
        bool skipStillSet;
    };
    // With 0 nothing may interrupt, so Skip waits unused. With 1 the transitions of A, the state
    // being left, may cut in, and A stays current. With 2 those of B, the state being entered, may
    // do so, and B becomes current. In the last two cases Skip is used up.
    const Case cases[] = {{0, "A", true}, {1, "A", false}, {2, "B", false}};
    for (const Case& c : cases) {
        // Shared by the transitions of A and B, so the source alone decides which of the two
        // answers the trigger.
        const std::string skip = R"("conditions": [{"mode": 0, "parameter": "Skip"}])";
        auto controller = MakeController(R"({"parameters": [{"name": "Go", "type": 3}, {"name": "Skip", "type": 3}], )" +
            ConstantClips() + R"(, "layers": [{"name": "Base Layer", "states": [
                {"name": "A", "clip": "Zero", "transitions": [
                    {"destination": "B", "duration": 1, "interruptionSource": )" + std::to_string(c.source) + R"(,
                     "conditions": [{"mode": 0, "parameter": "Go"}]},
                    {"destination": "C", "duration": 0.5, )" + skip + R"(}]},
                {"name": "B", "clip": "One", "transitions": [{"destination": "C", "duration": 0.5, )" + skip + R"(}]},
                {"name": "C", "clip": "Two"}]}]})");
        Rig rig = Make(controller.get());
        rig.animator->SetTrigger("Go");
        // One frame more than half of the fade's 60, with a tolerance that covers about a frame
        // either way.
        Step(31); // half way from A to B
        EXPECT_NEAR(rig.driven->level, 0.5f, 0.02f) << c.source;
        rig.animator->SetTrigger("Skip");
        Step();
        EXPECT_TRUE(rig.animator->IsInTransition(0)) << c.source;
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName(c.currentAfter)) << c.source;
        EXPECT_EQ(rig.animator->IsTriggerSet("Skip"), c.skipStillSet) << c.source;
        // A cut-short fade carries on from where it was shown, without a jump.
        EXPECT_NEAR(rig.driven->level, 0.5f, 0.1f) << c.source;
        // 1.5 s is enough for the slowest case, source 0: the first fade needs about 0.5 s more,
        // and then B uses the waiting Skip for its own fade of 0.5 s to C.
        Step(90);
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("C")) << c.source;
        EXPECT_FLOAT_EQ(rig.driven->level, 2.0f) << c.source;
        // The controller is made anew in each round and ends with it, so the rig that plays it is
        // removed first.
        DestroyImmediate(rig.object);
    }
}

TEST_F(AnimatorPlaybackTest, RebindPutsParametersWeightsAndStatesBack) {
    auto controller = MakeController(R"({"parameters": [{"name": "Spin", "type": 0, "defaultFloat": 0.5},
                                                        {"name": "State", "type": 1, "defaultInt": 2}],
        "layers": [{"name": "Base Layer", "defaultState": "B", "states": [{"name": "A"}, {"name": "B"}]},
                   {"name": "HEAT", "defaultWeight": 0.25, "states": [{"name": "A"}]}]})");
    Rig rig = Make(controller.get());
    // Each value is moved away from its default first, so that none of the checks below could pass
    // without the rebind.
    rig.animator->SetFloat("Spin", 3.0f);
    rig.animator->SetInteger("State", 7);
    rig.animator->SetLayerWeight(1, 1.0f);
    rig.animator->Play("A");
    Step(10);
    rig.animator->Rebind();
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Spin"), 0.5f);
    EXPECT_EQ(rig.animator->GetInteger("State"), 2);
    // The weight returns to the 0.25 the file gives this layer, not to a full 1.
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(1), 0.25f);
    // B is the default although A is listed first and was playing.
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorPlaybackTest, ASpeedParameterAndConditionsOnNumbersDriveTheMachine) {
    auto controller = MakeController(R"({"parameters": [{"name": "Rate", "type": 0, "defaultFloat": 2},
                                                        {"name": "State", "type": 1}, {"name": "Heat", "type": 0}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "A", "speed": 0.5, "speedParameter": "Rate", "transitions": [
                {"destination": "B", "conditions": [{"mode": 4, "parameter": "State", "threshold": 2}]},
                {"destination": "C", "conditions": [{"mode": 2, "parameter": "Heat", "threshold": 0.9},
                                                    {"mode": 5, "parameter": "State", "threshold": 1}]}]},
            {"name": "B", "transitions": [{"destination": "A", "conditions": [{"mode": 3, "parameter": "State", "threshold": 1}]}]},
            {"name": "C"}]}]})");
    Rig rig = Make(controller.get());
    Step(30);
    // 0.5 x 2: one play a second.
    AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    // The state's own speed and the value of its parameter are reported apart; playback uses their
    // product.
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 2.0f);

    struct Case {
        int state;
        float heat;
        const char* expected;
    };
    // The cases form a chain, each starting where the last one ended. State 1 keeps A, since both
    // conditions for C must hold and only the one on Heat does. State 2 leads to B, and 0 back to
    // A because it is below 1. With State still 0, Heat 0.95 then fulfils both conditions for C. C
    // has no way out, so that case has to be the last.
    const Case cases[] = {{1, 0.95f, "A"}, {2, 0.0f, "B"}, {0, 0.0f, "A"}, {0, 0.95f, "C"}};
    for (const Case& c : cases) {
        rig.animator->SetInteger("State", c.state);
        rig.animator->SetFloat("Heat", c.heat);
        // None of these transitions has a duration, so one frame is enough to arrive.
        Step();
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName(c.expected))
            << "State " << c.state << ", Heat " << c.heat;
    }
}

} // namespace
} // namespace engine
