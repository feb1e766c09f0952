// Tests of the computer player: taps, drums, steering, holds and spins.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathUtils.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "core/debug/DebugOptions.h"
#include "judging/Wheel.h"
#include "judging/input/AIWheelInputMethod.h"
#include "judging/input/RecordedInputPlaybackWheelInput.h"
#include "judging/WheelInputFrameState.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

using testing::FakeChartHandle;
using testing::MakeNote;

// A play of a chart made in memory, a wheel with the authored tuning of the
// shipped wheel template, and a fake game clock at 60 frames per second.
class ComputerPlayerTest : public testing::PlayStateChartTest {
protected:
    void SetUp() override {
        PlayStateChartTest::SetUp();
        Time::SetCurrentImplementationForTests(&clock);
        clock.Advance(1.0f / 60.0f);
        wheel.wheelFriction = 0.005f;
        wheel.spinningFrictionScale = 100.0f;
        wheel.controllerSensitivity = -2.0f;
        wheel.controllerFrictionScale = 0.1f;
    }
    void TearDown() override {
        Time::SetCurrentImplementationForTests(nullptr);
        DebugOptions::RecordInput = false;
        PlayStateChartTest::TearDown();
    }

    void Load(std::vector<Note> notes) {
        BuildInto(*handle, {Chart(std::move(notes))});
        handle->LoadIfNeeded();
        playState.EnsureBuffersAreSizedCorrectly();
    }
    NoteState& State(int note) { return *playState.EditNoteState(note); }
    // One frame of the computer player at that track time.
    WheelInputState At(float now) {
        clock.Advance(1.0f / 60.0f);
        playState.currentTrackTime = now;
        return ai.CalculateState(playState, wheel);
    }
    // What the wheel does with an engaged report: turns with it.
    void Apply(const WheelInputState& state) {
        wheel.wheelState.cursorAngle = MathUtils::Repeat(wheel.wheelState.cursorAngle + state.cursorAngleDelta, 360.0f);
        if (state.cursorIsEngaged)
            wheel.currentAngle(MathUtils::Repeat(wheel.currentAngle() + state.cursorAngleDelta, 360.0f));
    }

    FakeTime clock;
    std::shared_ptr<FakeChartHandle> handle = std::make_shared<FakeChartHandle>();
    PlayState playState{handle};
    Wheel wheel;
    AIWheelInputMethod ai;
};

Note Hit(float time, int type, int column = 0, int color = 0) { return MakeNote(time, type, column, color); }

TEST_F(ComputerPlayerTest, WithoutAChartItDoesNothing) {
    PlayState empty;
    ai.cursorRotationSpeed = 30.0f;
    EXPECT_EQ(ai.CalculateState(empty, wheel), WheelInputState());
    EXPECT_FLOAT_EQ(ai.cursorRotationSpeed, 30.0f);
    ai.SnappedWheel();
    EXPECT_FLOAT_EQ(ai.cursorRotationSpeed, 0.0f);
}

TEST_F(ComputerPlayerTest, TapsTapNotesUntilDoneAndDrumsUntilHit) {
    Load({Hit(2.0f, Note::ColoredNoteToHit), Hit(4.0f, Note::HitCode)});
    EXPECT_FALSE(At(1.9f).tappedWheel);
    for (float now : {2.0f, 2.3f, 2.9f}) EXPECT_TRUE(At(now).tappedWheel) << now;
    State(0).clearType = NoteClearType::ClearedInitialHit;
    EXPECT_TRUE(At(2.95f).tappedWheel) << "initially hit is not done with";
    State(0).clearType = NoteClearType::Cleared;
    EXPECT_FALSE(At(2.95f).tappedWheel);

    EXPECT_TRUE(At(4.2f).tappedDrum);
    State(1).clearType = NoteClearType::PassedTime;
    EXPECT_TRUE(At(4.5f).tappedDrum);
    State(1).clearType = NoteClearType::ClearedInitialHit;
    EXPECT_FALSE(At(4.5f).tappedDrum);
    State(1).clearType = NoteClearType::Pending;
    EXPECT_TRUE(At(5.0f).tappedDrum);
    EXPECT_FALSE(At(5.05f).tappedDrum) << "older than a second";
    EXPECT_FALSE(At(5.05f).tappedWheel);
}

// The recent taps are carried from frame to frame: time going back and a
// rebuilt chart are each seen at once.
TEST_F(ComputerPlayerTest, RecentTapsFollowTimeGoingBackAndARebuiltChart) {
    Load({Hit(1.0f, Note::NormalNoteCode), Hit(2.0f, Note::ColoredNoteToHit), Hit(3.5f, Note::NormalNoteCode)});
    EXPECT_TRUE(At(2.1f).tappedWheel);
    EXPECT_FALSE(At(3.6f).tappedWheel) << "older than a second";
    EXPECT_TRUE(At(2.2f).tappedWheel) << "time went back";
    Load({Hit(1.0f, Note::NormalNoteCode), Hit(2.0f, Note::NormalNoteCode), Hit(3.5f, Note::NormalNoteCode)});
    EXPECT_FALSE(At(2.3f).tappedWheel) << "the rebuilt chart has no tap";
}

TEST_F(ComputerPlayerTest, CoastsThenPlacesItsHandThenWantsToGrabThenPushes) {
    // The target is the second note: column 2 of colour 1 wants the wheel at -7.5.
    Load({Hit(1.0f, Note::NormalNoteCode, 0, 0), Hit(3.0f, Note::NormalNoteCode, 2, 1)});
    State(0).clearType = NoteClearType::Cleared;
    Wheel::WheelState& s = wheel.wheelState;
    s.cpuDesiredDragAngle = 999.0f;
    s.cpuLastWantedToGrabAtTime = s.cpuLastMovedAtTime = -1.0f;

    WheelInputState state = At(1.9f);  // 1.1 s ahead
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 0.0f);
    EXPECT_FALSE(state.cursorIsEngaged);
    EXPECT_FLOAT_EQ(s.cpuDesiredDragAngle, 999.0f);
    EXPECT_FLOAT_EQ(s.cpuLastWantedToGrabAtTime, -1.0f);

    At(2.1f);  // 0.9 s: the hand goes onto the wedge position nearest the note (15 degrees)
    EXPECT_FLOAT_EQ(s.cpuDesiredDragAngle, 22.5f);
    EXPECT_FLOAT_EQ(s.cpuLastWantedToGrabAtTime, -1.0f);

    state = At(2.4f);  // 0.6 s: wants to grab, does not push yet
    EXPECT_FLOAT_EQ(s.cpuLastWantedToGrabAtTime, Time::time());
    EXPECT_FLOAT_EQ(s.cpuLastMovedAtTime, -1.0f);
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 0.0f);

    state = At(2.6f);  // 0.4 s: pushes down towards -7.5
    EXPECT_FLOAT_EQ(s.cpuLastMovedAtTime, Time::time());
    EXPECT_LT(state.cursorAngleDelta, 0.0f);
    EXPECT_LT(ai.cursorRotationSpeed, 0.0f);
}

TEST_F(ComputerPlayerTest, ShiftsItsBaseByWholeCyclesInsteadOfUnwinding) {
    // Column -2 of colour 0 wants the wheel at -22.5: 22.5 degrees away, more
    // than 0.6 of a 30-degree cycle, so the target moves a cycle up to +7.5.
    Load({Hit(1.0f, Note::NormalNoteCode, 0, 0), Hit(3.0f, Note::NormalNoteCode, -2, 0)});
    State(0).clearType = NoteClearType::Cleared;
    At(2.7f);
    EXPECT_FLOAT_EQ(ai.currentWheelBase, 30.0f);
    // The push now goes up, towards +7.5.
    WheelInputState state = At(2.75f);
    EXPECT_GT(state.cursorAngleDelta, 0.0f);
    EXPECT_FLOAT_EQ(ai.currentWheelBase, 30.0f);
}

TEST_F(ComputerPlayerTest, AimsAtTheRealNoteBeyondASpinNotANoteAtTimeZero) {
    Load({Hit(1.0f, Note::NormalNoteCode, 0, 0), Hit(2.0f, Note::PositiveSpinCode),
          Hit(4.0f, Note::NormalNoteCode, 3, 1)});
    State(0).clearType = NoteClearType::Cleared;
    wheel.currentAngle(100.0f);
    wheel.wheelState.cpuLastWantedToGrabAtTime = -1.0f;
    // Before the spin the next coloured note is 2.1 s away: nothing to do yet.
    const WheelInputState state = At(1.9f);
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 0.0f);
    EXPECT_FLOAT_EQ(wheel.wheelState.cpuLastWantedToGrabAtTime, -1.0f);
}

TEST_F(ComputerPlayerTest, ScratchPushFlipsEveryTenthOfASecond) {
    Load({Hit(1.0f, Note::ScratchSectionStartCode), Hit(3.0f, Note::NormalNoteCode, 0, 0)});
    float sign = 0.0f;
    for (float now : {1.05f, 1.15f, 1.25f, 1.35f, 2.85f, 2.95f}) {
        ai.cursorRotationSpeed = 0.0f;
        const WheelInputState state = At(now);
        EXPECT_TRUE(state.cursorIsEngaged) << now;
        if (sign != 0.0f) {
            EXPECT_EQ(MathUtils::Sign(state.cursorAngleDelta), -sign) << now;
        }
        sign = MathUtils::Sign(state.cursorAngleDelta);
    }
    // Over: the note at the section's end has passed, nothing pushes.
    ai.cursorRotationSpeed = 0.0f;
    EXPECT_FLOAT_EQ(At(3.05f).cursorAngleDelta, 0.0f);
}

TEST_F(ComputerPlayerTest, SpinsAtTheTerminalSpeedThroughTheFirstHalf) {
    Load({Hit(1.0f, Note::PositiveSpinCode), Hit(3.0f, Note::NormalNoteCode, 0, 0),
          Hit(5.0f, Note::NegativeSpinCode), Hit(7.0f, Note::NormalNoteCode, 0, 0)});
    // ln(0.005 x 100) with the spin acceleration of 1000 x 1.5.
    const float terminal = -1500.0f / std::log(0.5f);
    WheelInputState state = At(1.5f);
    EXPECT_NEAR(ai.cursorRotationSpeed, terminal, 1e-2f);
    EXPECT_NEAR(state.cursorAngleDelta, terminal / 60.0f, 1e-3f);
    EXPECT_TRUE(state.cursorIsEngaged);
    EXPECT_NEAR(At(1.99f).cursorAngleDelta, terminal / 60.0f, 1e-3f);
    // The second half is left to the wheel's own spin.
    ai.cursorRotationSpeed = 0.0f;
    EXPECT_NEAR(At(2.5f).cursorAngleDelta, 0.0f, 1e-3f);
    At(5.5f);
    EXPECT_NEAR(ai.cursorRotationSpeed, -terminal, 1e-2f);
}

TEST_F(ComputerPlayerTest, ABadFrictionStopsTheCursorOrTheSpin) {
    Load({Hit(1.0f, Note::PositiveSpinCode), Hit(3.0f, Note::NormalNoteCode, 0, 0)});
    // The constructor's 0.5 x 100 = 50 is no friction for the spin: no spin
    // speed, and the cursor coasts as it would.
    wheel.wheelFriction = 0.5f;
    ai.cursorRotationSpeed = 10.0f;
    WheelInputState state = At(1.5f);
    EXPECT_GT(state.cursorAngleDelta, 0.0f);
    EXPECT_LT(state.cursorAngleDelta, 10.0f / 60.0f);
    EXPECT_LT(ai.cursorRotationSpeed, 10.0f);
    // A cursor factor of 1 or more stops the cursor and reports nothing.
    wheel.controllerFrictionScale = 2.0f;
    ai.cursorRotationSpeed = 10.0f;
    state = At(1.5f);
    EXPECT_EQ(state, WheelInputState());
    EXPECT_FLOAT_EQ(ai.cursorRotationSpeed, 0.0f);
}

// The computer player drives a scripted wheel through a chart. With the
// authored negative sensitivity its push closes on each note's colour; with
// the constructor's +2 it would push away.
class ClosingTest : public ComputerPlayerTest {
protected:
    // The colour errors of the notes at their times over the errors when the
    // pushes began, half a second before each.
    float Closing(float sensitivity) {
        wheel.controllerSensitivity = sensitivity;
        wheel.SnapWheelToMatchNextColor(0, playState.trackData(), &playState);
        ai.cursorRotationSpeed = ai.currentWheelBase = 0.0f;
        for (int i = 0; i < count; ++i) State(i).clearType = NoteClearType::Pending;
        auto error = [&](int note) {
            const float desired = wheel.GetDesiredWheelAngleForNote(playState.trackData(), &playState, note);
            return std::fabs(MathUtils::DeltaRepeat(wheel.currentAngle(), desired, 30.0f));
        };
        float atPush = 0.0f;
        float atNote = 0.0f;
        int next = 0;
        float errorAtPush = -1.0f;
        for (int frame = 0; frame < 60 * 6 && next < count; ++frame) {
            const float now = static_cast<float>(frame) / 60.0f;
            const float noteTime = playState.trackData()->GetNote(next).time;
            if (errorAtPush < 0.0f && noteTime - now < 0.5f) errorAtPush = error(next);
            Apply(At(now));
            if (noteTime <= now) {
                atPush += errorAtPush;
                atNote += error(next);
                State(next).clearType = NoteClearType::Cleared;
                ++next;
                errorAtPush = -1.0f;
            }
        }
        return atNote / atPush;
    }
    int count = 0;
};

TEST_F(ClosingTest, WithTheAuthoredTuningThePushClosesOnEachNote) {
    std::vector<Note> notes;
    const int columns[] = {0, 2, -3, 1, 4, -1, 3, -4};
    for (int i = 0; i < 8; ++i)
        notes.push_back(Hit(1.0f + 0.5f * static_cast<float>(i), Note::NormalNoteCode, columns[i], i % 2));
    count = 8;
    Load(notes);
    EXPECT_LT(Closing(-2.0f), 0.8f);
    EXPECT_GT(Closing(2.0f), 1.1f);
}

// ---- Recorded playback

class PlaybackTest : public ComputerPlayerTest {
protected:
    static WheelInputFrameState Frame(float time, float wheelAngle, float cursorAngle, bool engaged = true) {
        WheelInputFrameState f;
        f.time = time;
        f.wheelAngle = wheelAngle;
        f.cursorAngle = cursorAngle;
        f.state.cursorIsEngaged = engaged;
        return f;
    }
    WheelInputState Play(float t) {
        playState.currentTrackTime = t;
        return playback.CalculateState(playState, wheel);
    }
    // What the wheel's update does while recording.
    void Record(const WheelInputFrameState& frame) {
        if (!playState.wheelInputFrames)
            playState.wheelInputFrames = std::make_shared<std::vector<WheelInputFrameState>>();
        playState.wheelInputFrames->push_back(frame);
    }
    RecordedInputPlaybackWheelInput playback;
};

TEST_F(PlaybackTest, NothingRecordedNothingPlayedAndEnablingStartsOver) {
    EXPECT_EQ(Play(1.0f), WheelInputState());
    playback.hasPlayedBackUpToFrame = 3;
    playback.Enable();
    EXPECT_EQ(playback.hasPlayedBackUpToFrame, -1);
}

TEST_F(PlaybackTest, OneFrameGivesItsFlagsButNoTurn) {
    WheelInputFrameState only = Frame(1.0f, 40.0f, 40.0f);
    only.state.tappedWheel = only.state.holdingDrum = only.state.cursorIsHeld = true;
    only.state.cursorAngleDelta = 5.0f;
    only.state.spinStartedThisFrame = 1;
    Record(only);
    EXPECT_EQ(Play(0.5f), WheelInputState()) << "nothing recorded before now";
    const WheelInputState state = Play(1.0f);
    EXPECT_TRUE(state.tappedWheel && state.holdingDrum && state.cursorIsHeld && state.cursorIsEngaged);
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 0.0f);
    EXPECT_EQ(state.spinStartedThisFrame, 0) << "spins come from the wheel's detection, not the record";
    // The hold lasts; the tap was one tap.
    const WheelInputState later = Play(1.1f);
    EXPECT_TRUE(later.holdingDrum && later.cursorIsHeld);
    EXPECT_FALSE(later.tappedWheel);
}

// A tap is replayed once, in the frame of its recorded time: replayed a frame
// late and again in the next, it fell in the next tap note's early window on
// the wrong colour and failed it.
TEST_F(PlaybackTest, EachRecordedTapIsReplayedOnceInItsOwnFrame) {
    for (int i = 0; i < 6; ++i) {
        WheelInputFrameState f = Frame(static_cast<float>(i) / 60.0f, 0.0f, 0.0f);
        f.state.tappedWheel = i == 2;
        f.state.tappedDrum = i == 2 || i == 3;
        Record(f);
    }
    int wheelTaps = 0;
    int drumTaps = 0;
    for (int i = 0; i < 6; ++i) {
        const WheelInputState state = Play(static_cast<float>(i) / 60.0f);
        EXPECT_EQ(state.tappedWheel, i == 2) << i;
        EXPECT_EQ(state.tappedDrum, i == 2 || i == 3) << i;
        wheelTaps += state.tappedWheel;
        drumTaps += state.tappedDrum;
    }
    EXPECT_EQ(wheelTaps, 1);
    EXPECT_EQ(drumTaps, 2);
    // A frame of playback that spans two recorded ones gets both.
    playback.Enable();
    Play(1.0f / 60.0f);
    const WheelInputState spanning = Play(3.0f / 60.0f);
    EXPECT_TRUE(spanning.tappedWheel && spanning.tappedDrum);
}

TEST_F(PlaybackTest, TurnsAsRecordedFromTheRecordedAngleAndStopsTwoFramesBeforeTheEnd) {
    for (int i = 0; i < 5; ++i) {
        WheelInputFrameState f = Frame(static_cast<float>(i), 10.0f * static_cast<float>(i), 50.0f, i != 1);
        f.state.cursorAngleDelta = i == 0 ? 0.0f : 10.0f;
        Record(f);
    }
    wheel.currentAngle(3.0f);
    wheel.wheelState.cursorAngle = 45.0f;
    // Frame 0 (engaged): the wheel goes onto its recorded angle.
    EXPECT_FLOAT_EQ(Play(0.5f).cursorAngleDelta, -3.0f);
    // Frame 1, not engaged: the cursor is put back on the 50 recorded before
    // and turns its recorded 10 degrees.
    WheelInputState state = Play(1.5f);
    EXPECT_FALSE(state.cursorIsEngaged);
    EXPECT_EQ(playback.hasPlayedBackUpToFrame, 1);
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, 15.0f);
    // Frame 2: the correction is the shortest within one colour cycle, so a
    // wheel 40 degrees past frame 1's 10 (30 + 10) gets back 10 of them.
    wheel.currentAngle(50.0f);
    EXPECT_FLOAT_EQ(Play(2.5f).cursorAngleDelta, 0.0f);
    // From frame 4 (of 5) on there is no turn.
    wheel.currentAngle(20.0f);
    EXPECT_FLOAT_EQ(Play(3.5f).cursorAngleDelta, 10.0f);
    EXPECT_FLOAT_EQ(Play(4.5f).cursorAngleDelta, 0.0f);
    EXPECT_FLOAT_EQ(Play(9.0f).cursorAngleDelta, 0.0f);
    EXPECT_EQ(playback.hasPlayedBackUpToFrame, 4);

    // The track went back: playback starts from the beginning.
    wheel.currentAngle(5.0f);
    state = Play(0.5f);
    EXPECT_EQ(playback.hasPlayedBackUpToFrame, 0);
    EXPECT_FLOAT_EQ(state.cursorAngleDelta, -5.0f);
}

// A spin's turn is far more than a colour cycle a frame: folded into one
// cycle it ran the wrong way and no spin was ever found, so every spin section
// of a replayed play failed. Turned whole, the wheel's detection finds it.
TEST_F(PlaybackTest, ARecordedSpinTurnsWholeAndIsDetected) {
    const float step = 25.0f;
    for (int i = 0; i < 20; ++i) {
        WheelInputFrameState f = Frame(static_cast<float>(i) / 60.0f, MathUtils::Repeat(step * static_cast<float>(i), 360.0f),
                                       0.0f);
        f.state.cursorAngleDelta = i == 0 ? 0.0f : step;
        Record(f);
    }
    float angle = 0.0f;
    int spun = 0;
    for (int i = 0; i < 12; ++i) {
        clock.Advance(1.0f / 60.0f);
        const WheelInputState state = Play(static_cast<float>(i) / 60.0f);
        if (i > 0) {
            EXPECT_FLOAT_EQ(state.cursorAngleDelta, step) << i;
        }
        angle += state.cursorAngleDelta;
        wheel.currentAngle(MathUtils::Repeat(angle, 360.0f));
        playback.PerformSpinDetection(playState, wheel);
        if (playback.CurrentState.spinStartedThisFrame == 1) ++spun;
        EXPECT_GE(playback.CurrentState.spinStartedThisFrame, 0);
    }
    EXPECT_EQ(spun, 1);
}

// The computer player's input recorded on a scripted wheel, then replayed on a
// fresh one: the replay retraces the recorded angles and taps.
TEST_F(PlaybackTest, RecordedComputerPlayIsReplayed) {
    std::vector<Note> notes;
    const int columns[] = {0, 2, -3, 1, 4, -1};
    for (int i = 0; i < 6; ++i)
        notes.push_back(Hit(1.0f + 0.5f * static_cast<float>(i), i == 3 ? Note::ColoredNoteToHit : Note::NormalNoteCode,
                            columns[i], i % 2));
    Load(notes);
    wheel.SnapWheelToMatchNextColor(0, playState.trackData(), &playState);
    const float startAngle = wheel.currentAngle();

    DebugOptions::RecordInput = true;
    const int frames = 60 * 5;
    for (int frame = 0; frame < frames; ++frame) {
        const float now = static_cast<float>(frame) / 60.0f;
        const WheelInputState state = At(now);
        Apply(state);
        WheelInputFrameState record;
        record.time = now;
        record.wheelAngle = wheel.currentAngle();
        record.cursorAngle = wheel.wheelState.cursorAngle;
        record.state = state;
        Record(record);
        for (int i = 0; i < 6; ++i)
            if (notes[static_cast<std::size_t>(i)].time <= now) State(i).clearType = NoteClearType::Cleared;
    }
    DebugOptions::RecordInput = false;
    const std::vector<WheelInputFrameState>& recorded = *playState.wheelInputFrames;
    ASSERT_EQ(static_cast<int>(recorded.size()), frames);

    Wheel replayed;
    replayed.currentAngle(startAngle);
    replayed.wheelState.cursorAngle = startAngle;
    playback.Enable();
    int taps = 0;
    int recordedTaps = 0;
    float worst = 0.0f;
    for (int frame = 1; frame < frames - 2; ++frame) {
        recordedTaps += recorded[static_cast<std::size_t>(frame)].state.tappedWheel;
        playState.currentTrackTime = static_cast<float>(frame) / 60.0f + 0.001f;
        const WheelInputState state = playback.CalculateState(playState, replayed);
        replayed.wheelState.cursorAngle += state.cursorAngleDelta;
        if (state.cursorIsEngaged) replayed.currentAngle(replayed.currentAngle() + state.cursorAngleDelta);
        if (state.tappedWheel) ++taps;
        // After this frame the wheel stands at the angle recorded in it.
        const float off = MathUtils::DeltaRepeat(replayed.currentAngle(),
                                                 recorded[static_cast<std::size_t>(frame)].wheelAngle, 30.0f);
        worst = std::max(worst, std::fabs(off));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(recordedTaps, 0);
    EXPECT_EQ(taps, recordedTaps);
}

} // namespace
} // namespace vurn
