// Tests of tweens: delays, time scales, eases, killing, callbacks and sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Drives tweens through simulated frames and checks the values they write and the callbacks they
// fire. A tween reads and writes plain local variables or a transform, through a getter and a
// setter that capture by reference, and moves only when Engine::StepFrame or StepFrames runs, so
// each expectation depends on the total time stepped before it. Time::SetTimeScale(0) separates
// tweens on real time, marked with SetUpdate(true), from those on the scaled clock.
// Tween::RunningCount shows whether finished, killed or orphaned tweens have left the running set.
class Tweens : public engine::testing::SceneTest {};

TEST_F(Tweens, DelayThenLinearRunOnRealTimeWhileTheClockIsStopped) {
    Time::SetTimeScale(0);
    double value = 10;
    bool completed = false;
    Tween::To([&] { return value; }, [&](double v) { value = v; }, 20, 1.0f)
        ->SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { completed = true; });
    // Half of the 0.5 s delay. The tween has not read its start yet, so the change to 12 below
    // becomes the start: 12 + (20 - 12) * 0.25 = 14 after the next step, then 12 + 8 * 0.75 = 18.
    Engine::StepFrame(0.25);
    // The start value is read once the delay has passed.
    value = 12;
    Engine::StepFrame(0.5);  // 0.25 s into the tween
    EXPECT_NEAR(value, 14, 1e-6);
    Engine::StepFrame(0.5);
    EXPECT_NEAR(value, 18, 1e-6);
    EXPECT_FALSE(completed);
    // This takes the tween to 1.25 s of a 1 s run. The progress stops at the end, so the value is
    // compared exactly.
    Engine::StepFrame(0.5);
    EXPECT_EQ(value, 20);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(Tweens, ScaledTweensHoldWhileTheClockIsStoppedAndKillEndsWithoutCallback) {
    Time::SetTimeScale(0);
    double value = 0;
    bool completed = false;
    // Without SetUpdate(true) the tween follows the scaled clock, so the three half-second frames
    // below do not move it.
    auto tween = Tween::To([&] { return value; }, [&](double v) { value = v; }, 1, 1.0f);
    tween->OnComplete([&] { completed = true; });
    Engine::StepFrames(3, 0.5);
    EXPECT_EQ(value, 0);
    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    // The clock runs again to tell a killed tween from one that was merely held: a held one would
    // now move the value.
    Time::SetTimeScale(1);
    Engine::StepFrames(3, 0.5);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(completed);

    // Killing with completion sets the end and calls back; a second kill does nothing.
    auto other = Tween::To([&] { return value; }, [&](double v) { value = v; }, 5, 1.0f);
    int calls = 0;
    other->OnComplete([&] { ++calls; });
    other->Kill(true);
    other->Kill(true);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, ACallbackMayStartAnotherTweenThatRunsFromTheNextFrame) {
    double a = 0, b = 0;
    // One 0.2 s frame outlasts the 0.1 s tween, so the callback starts the second tween inside
    // that same step. The second must not use up the rest of that frame: b is still 0 and the one
    // running tween is the new one.
    Tween::To([&] { return a; }, [&](double v) { a = v; }, 1, 0.1f)->SetUpdate(true).OnComplete([&] {
        Tween::To([&] { return b; }, [&](double v) { b = v; }, 1, 0.1f)->SetUpdate(true);
    });
    Engine::StepFrame(0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Tween::RunningCount(), 1);
    Engine::StepFrame(0.2);
    EXPECT_EQ(b, 1);
}

TEST_F(Tweens, OutBackOvershootsThenEndsExactlyAtTheEndWithOneCompletion) {
    double value = 0, highest = 0;
    int starts = 0, updates = 0, completions = 0;
    Tween::To([&] { return value; }, [&](double v) { value = v; }, 10, 1.0f)
        ->SetEase(Ease::OutBack)
        .OnStart([&] { ++starts; })
        .OnUpdate([&] { ++updates; highest = std::max(highest, value); })
        .OnComplete([&] { ++completions; });
    // 70 frames of 1/60 s are about 1.17 s, enough to pass the 1 s end whatever the rounding. Some
    // 60 of them fall inside the tween, and the lower bound of 59 updates leaves room for one lost
    // to rounding.
    Engine::StepFrames(70, 1.0 / 60);
    // OutBack peaks about a tenth beyond its end, near 11 here, so 10.5 tells an overshoot from a
    // plain ease out.
    EXPECT_GT(highest, 10.5);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
    EXPECT_GE(updates, 59);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(Tweens, EveryEaseRunsFromZeroToOneWithItsShape) {
    struct Case {
        Ease ease;
        double atQuarter;  // expected value at 0.25
    };
    // The quarter point tells the shapes apart, which the shared ends 0 and 1 cannot. OutCubic,
    // for example, gives 1 - 0.75^3 = 0.578125, and InBack is below zero because it first pulls
    // back.
    const Case cases[] = {
        {Ease::Linear, 0.25},          {Ease::InQuad, 0.0625},        {Ease::OutQuad, 0.4375},
        {Ease::InOutQuad, 0.125},      {Ease::OutCubic, 0.578125},    {Ease::InBack, -0.0641365625},
        {Ease::OutBack, 0.8174096875}, {Ease::OutElastic, 0.9116117}, {Ease::OutBounce, 0.47265625},
    };
    for (const Case& c : cases) {
        // Names the failing ease by its enum number, since the expectations in the loop are the
        // same for each case.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-9);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-9);
        EXPECT_NEAR(EaseValue(c.ease, 0.25), c.atQuarter, 1e-6);
    }
}

TEST_F(Tweens, ACurveEasesTheProgressAndItsValueAtOneIsTheEnd) {
    double value = 0;
    // The curve rises from 0 to 0.5, so its output and not the time scales the distance of 10. At
    // 0.5 s it gives 0.25, hence 2.5; past the end it stays at 0.5, hence 5 and not the requested
    // 10.
    Tween::To([&] { return value; }, [&](double v) { value = v; }, 10, 1.0f)
        ->SetEase(AnimationCurve::Linear(0, 0, 1, 0.5f));
    // Scaled frames are capped at the longest frame, so short ones here.
    Engine::StepFrames(2, 0.25);
    EXPECT_NEAR(value, 2.5, 1e-5);
    Engine::StepFrames(3, 0.25);
    EXPECT_NEAR(value, 5, 1e-5);
}

TEST_F(Tweens, KillByTargetStopsOnlyThatTargetsTweensWithoutCallbacks) {
    // The two ints serve only as targets: their addresses tell the tweens apart and their values
    // are never read.
    int owner = 0, other = 0;
    double a = 0, b = 0;
    bool aCompleted = false;
    Tween::To([&] { return a; }, [&](double v) { a = v; }, 10, 1.0f)
        ->SetTarget(&owner)
        .SetEase(Ease::OutBack)
        .OnComplete([&] { aCompleted = true; });
    Tween::To([&] { return b; }, [&](double v) { b = v; }, 10, 1.0f)->SetTarget(&other);
    Engine::StepFrame(0.25);
    const double stoppedAt = a;
    // Kill by target returns how many tweens it stopped, so the repeated call finds none.
    EXPECT_EQ(Tween::Kill(&owner), 1);
    EXPECT_EQ(Tween::Kill(&owner), 0);
    Engine::StepFrames(10, 0.25);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_FALSE(aCompleted);
    EXPECT_EQ(b, 10);
}

TEST_F(Tweens, ASequencePlaysItsItemsInTurnAndEndsAfterTheirTotal) {
    double a = 0, b = 0, joined = 0;
    std::vector<std::string> events;
    // The callbacks stamp their events with this, so the loop has to set it before it steps the
    // frame.
    double now = 0;
    auto first = Tween::To([&] { return a; }, [&](double v) { a = v; }, 1, 0.5f);
    first->SetEase(Ease::Linear).OnComplete([&] { events.push_back("a " + std::to_string(now)); });
    auto second = Tween::To([&] { return b; }, [&](double v) { b = v; }, 1, 0.5f);
    second->SetEase(Ease::Linear).OnStart([&] { events.push_back("b starts " + std::to_string(now)); });
    auto sequence = Tween::NewSequence();
    // The timeline is a from 0 to 0.5, a gap to 0.75, the callback at 0.75, then b from 0.75 to
    // 1.25. The joined tween starts with b and ends at 1.0, so it does not lengthen the total of
    // 1.25.
    sequence->Append(first)
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("callback " + std::to_string(now)); })
        .Append(second)
        .Join(Tween::To([&] { return joined; }, [&](double v) { joined = v; }, 1, 0.25f))
        .SetUpdate(true)
        .OnComplete([&] { events.push_back("done " + std::to_string(now)); });
    // Placed once only, and never in itself.
    {
        engine::testing::LogCapture log;
        // Each of the two refused appends logs one error and leaves the duration as it was.
        sequence->Append(first).Append(sequence);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    }
    EXPECT_FLOAT_EQ(sequence->duration(), 1.25f);
    EXPECT_EQ(Tween::RunningCount(), 1);  // the children are the sequence's
    // The children never asked for real time themselves. They still play with the clock stopped
    // because the sequence drives them.
    Time::SetTimeScale(0);
    // 30 frames make 1.5 s, beyond the end at frame 25, so an event fired late or twice would show
    // up in the list. Frame 5 is 0.25 s, halfway through a; frame 20 is 1.0 s, halfway through b
    // and the end of the joined tween.
    for (int frame = 1; frame <= 30; ++frame) {
        now = frame * 0.05;
        Engine::StepFrame(0.05);
        if (frame == 5) {
            EXPECT_NEAR(a, 0.5, 1e-5);
        }
        if (frame == 20) {
            EXPECT_NEAR(b, 0.5, 1e-5);
            EXPECT_EQ(joined, 1);
        }
    }
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Tween::RunningCount(), 0);
    // to_string keeps six decimals, which hides the rounding of frame * 0.05. At 0.75 the callback
    // comes before b's start because it was appended first.
    EXPECT_EQ(events, (std::vector<std::string>{"a " + std::to_string(0.5), "callback " + std::to_string(0.75),
                                                "b starts " + std::to_string(0.75),
                                                "done " + std::to_string(1.25)}));
}

TEST_F(Tweens, ObjectTweensMoveTheirTargetAndStopWhenItIsDestroyed) {
    auto* go = GameObject::Create("mover");
    Transform* t = go->transform();
    t->SetLocalScale(Vector3(0, 0, 0));
    Tween::DOScale(*t, Vector3(1, 1, 1), 0.3f)->SetEase(Ease::OutBack).SetDelay(0.6f).SetUpdate(true);
    Tween::DOLocalMove(*t, Vector3(2, 0, 0), 1.0f)->SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    // At 0.5 s the scale tween is still in its 0.6 s delay. The next step reaches 1.0 s, past its
    // end at 0.9 s, while the move, on the scaled clock, has not left 0.
    Engine::StepFrame(0.5);
    EXPECT_EQ(t->localScale().x, 0);
    Engine::StepFrame(0.5);
    EXPECT_EQ(t->localScale().x, 1);
    EXPECT_EQ(t->localPosition().x, 0);
    Time::SetTimeScale(1);
    // Half a second of the 1 s linear move to x = 2 gives 1.
    Engine::StepFrames(5, 0.1);
    EXPECT_NEAR(t->localPosition().x, 1, 1e-5);

    // A punch swings out and comes back to where it began.
    bool punched = false;
    float widest = 1;
    auto punch = Tween::DOPunchScale(*t, Vector3(0.5f, 0.5f, 0.5f), 0.5f, 1, 1);
    punch->SetEase(Ease::Linear).OnUpdate([&] { widest = std::max(widest, t->localScale().x); }).OnComplete([&] {
        punched = true;
    });
    // 0.6 s in short frames, enough to finish the 0.5 s punch and to sample its swing on the way.
    Engine::StepFrames(12, 0.05);
    EXPECT_TRUE(punched);
    EXPECT_GT(widest, 1.2f);
    EXPECT_EQ(t->localScale().x, 1);

    // The callback fails the test if it ever runs, so destroying the target has to drop the tween
    // without completing it.
    Tween::DOScale(*t, Vector3(3, 3, 3), 1.0f)->OnComplete([] { FAIL() << "completed a destroyed object's tween"; });
    DestroyImmediate(go);
    Engine::StepFrames(3, 0.5);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

} // namespace
