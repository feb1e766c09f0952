// Tests of routines: their phases, stopping, deactivation and exceptions.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Drives coroutine routines on a host behaviour, a few virtual frames at a time, and reads a
// shared log to see in which frame and phase they ran. The routine bodies, the frame marker and
// the guard's destructor all append to this log. Tests compare its lines in order, so a step that
// runs early, late or twice shows up. The log is a global, so the fixture empties it after its
// base has set up the engine; without that, lines from one test would reach the next.
std::vector<std::string> g_log;

// Marks each frame's phases in the log, so routine steps show where they ran.
class FrameMarker : public MonoBehaviour {
protected:
    void Update() override { g_log.push_back("update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { g_log.push_back("late " + std::to_string(Time::frameCount())); }
};

class Host : public MonoBehaviour {
public:
    bool destroyed = false;
};

// Logs from its destructor. Held as a local in a routine, it shows when the routine's frame is
// destroyed, even if the body never reaches its end.
struct Guard {
    std::string text;
    ~Guard() { g_log.push_back(text); }
};

Routine Inner() {
    g_log.push_back("inner begins");
    co_await NextFrame{};
    g_log.push_back("inner ends " + std::to_string(Time::frameCount()));
}

Routine Outer() {
    g_log.push_back("outer begins " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    g_log.push_back("outer after next frame " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    g_log.push_back("outer at end of frame " + std::to_string(Time::frameCount()));
    // Awaiting another routine begins it at once, still at the end of frame 1, and resumes here in
    // the same step that ends it, in frame 2.
    co_await Inner();
    g_log.push_back("outer after inner " + std::to_string(Time::frameCount()));
}

Routine Forever() {
    Guard guard{"forever's frame destroyed"};
    while (true) {
        g_log.push_back("tick " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
}

Routine Finishes() {
    g_log.push_back("ran at once");
    co_return;
}

Routine Throws() {
    // Waits a frame first, so the exception arises while the engine is stepping and not inside
    // StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine Timed(float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    g_log.push_back("waited until frame " + std::to_string(Time::frameCount()));
}

// Takes a pointer so that the test can change the flag between frames; the flag must outlive the
// wait.
Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    g_log.push_back("until at frame " + std::to_string(Time::frameCount()));
}

// The predicate ends the routine's own object; the body must not run on.
Routine UntilOwnerGone(GameObject* owner) {
    // The predicate still returns true after destroying the owner, so the wait itself is satisfied
    // and only the owner's end can keep the body from resuming.
    co_await WaitUntil{[owner] {
        DestroyImmediate(owner);
        return true;
    }};
    g_log.push_back("resumed after its owner was destroyed");
}

class Routines : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_log.clear();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
    }
    GameObject* go = nullptr;
    Host* host = nullptr;
};

TEST_F(Routines, StepsResumeInTheirPhasesAndNestedRoutinesReturn) {
    GameObject::Create("marker")->AddComponent<FrameMarker>();
    Coroutine c = host->StartCoroutine(Outer());
    EXPECT_TRUE(c.IsRunning());
    Step(3);
    EXPECT_THAT(g_log, ElementsAre("outer begins 0", "update 1", "outer after next frame 1", "late 1",
                                   "outer at end of frame 1", "inner begins", "update 2", "inner ends 2",
                                   "outer after inner 2", "late 2", "update 3", "late 3"));
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(Routines, StopEndsTheRoutineAndDestroysItsFrame) {
    Coroutine c = host->StartCoroutine(Forever());
    Step(2);
    host->StopCoroutine(c);
    EXPECT_FALSE(c.IsRunning());
    // A routine still alive would log "tick 3" in this frame.
    Step();
    EXPECT_THAT(g_log, ElementsAre("tick 0", "tick 1", "tick 2", "forever's frame destroyed"));

    Coroutine done = host->StartCoroutine(Finishes());
    // The routine finished inside StartCoroutine, yet its handle is still set: a set handle means
    // that the start succeeded, not that the routine is running.
    EXPECT_TRUE(static_cast<bool>(done));
    EXPECT_FALSE(done.IsRunning());
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    Coroutine c = host->StartCoroutine(Forever());
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(c.IsRunning());
    go->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    go->SetActive(true);
    host->SetEnabled(true);

    Coroutine d = host->StartCoroutine(Forever());
    // Drops the lines of the first routine and the new one's "tick 1", which it logged on starting
    // in frame 1.
    g_log.clear();
    // Destroy takes effect later in the frame, so the routine still logs "tick 2" before its frame
    // goes. DestroyImmediate would leave no such tick.
    Destroy(go);
    Step();
    EXPECT_FALSE(d.IsRunning());
    EXPECT_THAT(g_log, ElementsAre("tick 2", "forever's frame destroyed"));
}

TEST_F(Routines, StartingOnAnInactiveObjectFails) {
    engine::testing::LogCapture log;
    go->SetActive(false);
    Coroutine c = host->StartCoroutine(Forever());
    EXPECT_FALSE(static_cast<bool>(c));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // The routine never began.
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Routines, AThrowingRoutineEndsAndIsLogged) {
    engine::testing::LogCapture log;
    Coroutine c = host->StartCoroutine(Throws());
    Step();
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "boom"), 1);
}

TEST_F(Routines, TimedWaitsFollowTheirClocks) {
    // Scaled time runs at half speed: 0.25 s takes 8 frames of 1/16 s; real time takes 4.
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Timed(0.25f, false));
    host->StartCoroutine(Timed(0.25f, true));
    // 1/16 and the scaled 1/32 are exact in binary, so the sums reach 0.25 exactly, on frames 4
    // and 8, with no rounding to delay either by a frame.
    Step(8, 1.0 / 16.0);
    EXPECT_THAT(g_log, ElementsAre("waited until frame 4", "waited until frame 8"));

    // A zero wait still gives up the current frame.
    g_log.clear();
    host->StartCoroutine(Timed(0.0f, false));
    EXPECT_TRUE(g_log.empty());
    Step();
    EXPECT_THAT(g_log, ElementsAre("waited until frame 9"));
}

TEST_F(Routines, WaitUntilPollsOncePerFrame) {
    bool flag = true;
    host->StartCoroutine(Until(&flag));
    // The flag is already true here, yet nothing is logged: the predicate is first asked in a
    // later frame, not on starting.
    EXPECT_TRUE(g_log.empty());
    flag = false;
    Step(2);
    EXPECT_TRUE(g_log.empty());
    flag = true;
    Step();
    EXPECT_THAT(g_log, ElementsAre("until at frame 3"));
}

TEST_F(Routines, APredicateThatDestroysTheOwnerEndsTheRoutine) {
    // Holds a handle because the raw pointer dangles once the predicate has destroyed the object.
    Handle<GameObject> handle(go);
    Coroutine c = host->StartCoroutine(UntilOwnerGone(go));
    Step();
    EXPECT_TRUE(handle.IsMissing());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(g_log.empty());
}

} // namespace
