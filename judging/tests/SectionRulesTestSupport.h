#pragma once
// A play of a chart made in memory with a wheel, a tuning of the test's own
// and a fake game clock, stepped one frame of track time at a time, for the
// tests of the section rules.

#include <cmath>
#include <memory>
#include <vector>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn::testing {

inline constexpr float OneFrame = 1.0f / 64.0f;

class SectionRulesTest : public PlayStateChartTest {
protected:
    void SetUp() override {
        PlayStateChartTest::SetUp();
        Time::SetCurrentImplementationForTests(&clock);
        clock.timeValue = 100.0f;
        tuning = Make("Tuning")->AddComponent<GameplayVariables>();
        GameplayVariables::SetInstanceForTests(tuning);
        wheel = Make("Wheel")->AddComponent<Wheel>();
    }
    void TearDown() override {
        playState.reset();
        GameplayVariables::SetInstanceForTests(nullptr);
        Time::SetCurrentImplementationForTests(nullptr);
        TrackGameplayLogic::s_lastHapticAtTime = {};
        PlayStateChartTest::TearDown();
    }

    // A play of the notes (after the tuning is set: the best play is scored with it).
    PlayState& Play(std::vector<Note> notes, TrackType trackType = TrackType::Song) {
        BuildInto(*handle, {Chart(std::move(notes), TrackData::DifficultyType::Normal, trackType)});
        handle->LoadIfNeeded();
        playState = std::make_unique<PlayState>(handle);
        playState->EnsureBuffersAreSizedCorrectly();
        playState->wheel = wheel;
        return *playState;
    }
    const PlayableTrackData& Playable() const { return *handle->chart; }
    NoteState& NoteAt(int index) { return *playState->EditNoteState(index); }

    // One frame: the game clock and the track time move on, the frame flags are new.
    void StepTo(float trackTime) {
        clock.Advance(OneFrame);
        playState->previousGameplayTime = playState->currentGameplayTime();
        playState->currentGameplayTime(trackTime);
        playState->currentTrackTime = trackTime;
        playState->thisFrame = {};
        playState->activeStates = {};
        wheel->wheelState.spinStartedThisFrame = 0;
    }
    // The wheel is held in this frame.
    void GrabWheel() { wheel->wheelState.lastHeldAtTime = Time::time(); }

    std::shared_ptr<FakeChartHandle> handle = std::make_shared<FakeChartHandle>();
    std::unique_ptr<PlayState> playState;
    FakeTime clock;
    GameplayVariables* tuning = nullptr;
    Wheel* wheel = nullptr;
};

} // namespace vurn::testing
