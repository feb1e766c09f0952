// Tests of note judging: hit windows by kind, colours, predictions and rewinds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "chart/IPlayStateModifiers.h"
#include "chart/PlayableTrackCheckpoints.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/testing/RecordingHaptics.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

// Clear types print by name in failures.
void PrintTo(NoteClearType type, std::ostream* os) { *os << engine::EnumToName(type); }

namespace {

using testing::FakeChartHandle;
using testing::MakeNote;
using C = NoteClearType;
using A = NoteTimingAccuracy;
using Logic = TrackGameplayLogic;

// Doubles as the smallest step past a note: tests add it to a note's time to get the first frame
// in which the note is late.
constexpr float Frame60 = 1.0f / 60.0f;

// What the player does in one frame.
struct Input {
    // Frame marks the two taps on wheelTap and drumTap before judging. A flag left false marks
    // nothing, so the default Input is a frame without input.
    bool tapWheel = false;
    bool tapDrum = false;
    // Separate from tapDrum, because a beat hold needs both in its first frame and only this one
    // in the frames after it.
    bool holdDrum = false;
};

// One player's play of a chart made in memory, judged frame by frame with a
// wheel whose angle the test sets. Windows: notes 0.1 s each side (perfect
// 0.03 s), beats the type's defaults (0.175 s, perfect 0.075 s).
class TrackGameplayTest : public testing::PlayStateChartTest {
protected:
    // The base class is set up first because Make is used below. The fake clock goes in before any
    // component is created, so nothing made here sees the real time.
    void SetUp() override {
        PlayStateChartTest::SetUp();
        // With both times at 10 s, a stored time of 0 lies ten seconds back instead of coinciding
        // with now.
        clock.timeValue = 10.0f;
        clock.unscaledTimeValue = 10.0f;
        Time::SetCurrentImplementationForTests(&clock);
        tuning = Make("Gameplay Variables")->AddComponent<GameplayVariables>();
        // These two leniencies set the edges the tests probe. For a tap note at 2.0 s the window
        // opens at 1.9 s and the perfect part at 1.97 s, so a tap at 1.95 s counts and one at 1.85
        // s does not.
        tuning->goodNoteLeniency = GameplayVariables::TimingLeniency(0.1f);
        tuning->perfectNoteLeniency = GameplayVariables::TimingLeniency(0.03f);
        // After a match note clears on leniency, later ones have no window for this long: a save
        // at 2.0 s leaves a note at 2.2 s without one and a note at 3.0 s with it.
        tuning->normalNoteLeniencyRecoveryDuration = 0.5f;
        tuning->pointsPerNormalNote = 100;
        tuning->pointsPerTapNote = 150;
        tuning->pointsPerDrumBeat = 150;
        tuning->pointsPerDrumHoldSecond = 20;
        tuning->pointsPerDrumHoldRelease = 100;
        tuning->rapidHealthLossWindow = 0.5f;
        // Indexed by how many match note losses lie within rapidHealthLossWindow. Past the end the
        // last entry repeats, so a fourth quick miss still costs 40.
        tuning->healthLossPerNormalNote = {10, 20, 40};
        GameplayVariables::SetInstanceForTests(tuning);
        wheel = Make("Wheel")->AddComponent<Wheel>();
        // This is static and outlives a test, while the clock goes back to 10 s for the next one.
        // Left as it was, an old haptic time could lie at or after now and hold back the next
        // haptic.
        Logic::s_lastHapticAtTime = {};
    }
    // The play goes first, while the wheel it points to and the tuning still stand. The global
    // pointers are cleared before the fixture dies because Time points at its clock member, which
    // would otherwise dangle.
    void TearDown() override {
        playState.reset();
        GameplayVariables::SetInstanceForTests(nullptr);
        Time::SetCurrentImplementationForTests(nullptr);
        PlayStateChartTest::TearDown();
    }

    // A play of the notes on a chart of the track type, with rewind sections.
    PlayState& Play(std::vector<Note> notes, TrackType trackType = TrackType::Song,
                    std::vector<RewindSection> rewinds = {}) {
        // Calling Play again in a test replaces the chart handle and destroys the former
        // PlayState, so references returned by an earlier call are dead. The wheel, the tuning and
        // the clock carry over with whatever the test last set on them.
        TrackData* chart = Chart(std::move(notes), TrackData::DifficultyType::Normal, trackType);
        // Set before BuildInto is given the chart, so that the built track is made from a chart
        // that already has its sections.
        chart->rewindSections = std::move(rewinds);
        handle = std::make_shared<FakeChartHandle>();
        BuildInto(*handle, {chart});
        handle->LoadIfNeeded();
        playState = std::make_unique<PlayState>(handle);
        playState->EnsureBuffersAreSizedCorrectly();
        playState->wheel = wheel;
        return *playState;
    }

    // Puts the wedge of the colour under column 0 (a colour block is 15 degrees).
    void OnColour(int color) {
        // The extra 7.5 aims at the middle of the block, away from both borders: colour 0 gives
        // -7.5 degrees and colour 1 gives -22.5. The previous frame's angle is set to the same
        // value so that the jump does not look like a turn made during the frame.
        wheel->wheelState.currentAngle = wheel->wheelState.prevFrameAngle =
            -(static_cast<float>(color) * 15.0f + 7.5f);
    }

    // One frame that ends at the track time.
    void Frame(float trackTime, Input input = {}, float seconds = Frame60) {
        // The order matters: the clock moves before the input is marked, and judging comes last,
        // so a tap belongs to the frame being judged. Track time and clock are independent here:
        // `seconds` moves only the clock, and trackTime may jump by any amount or stand still.
        Step();
        clock.Advance(seconds);
        if (input.tapWheel) wheel->inputState.wheelTap.WasTapped();
        if (input.tapDrum) wheel->inputState.drumTap.WasTapped();
        if (input.holdDrum) wheel->inputState.drumTap.HeldDown();
        playState->currentTrackTime = trackTime;
        Logic::UpdateGameplay(*playState);
    }
    // Frames of `step` seconds from `from` up to and including `to`.
    void Run(float from, float to, float step = Frame60, Input input = {}) {
        // The small tolerance keeps the last frame when repeated float additions land just above
        // `to`. The same input goes into each frame, so a tap passed here would be a new tap every
        // time.
        for (float t = from; t <= to + 1e-4f; t += step) Frame(t, input, step);
    }

    // Looks the state up afresh at each call, so it follows the current play after another Play.
    // The index is not checked.
    const NoteState& State(int index) const { return playState->noteStates()[static_cast<std::size_t>(index)]; }
    // Goes through EditNoteState instead of casting the const view. The reference belongs to the
    // current play and dies with it at the next Play.
    NoteState& MutableState(int index) { return *playState->EditNoteState(index); }
    // The time the built chart holds. Tests that work close to a window edge measure from it and
    // not from the literal given to MakeNote.
    float TimeOf(int index) const { return playState->trackData()->GetNote(index).time; }

    // Time holds a plain pointer to this member from SetUp until TearDown, and tests may also move
    // its two times directly.
    FakeTime clock;
    GameplayVariables* tuning = nullptr;
    Wheel* wheel = nullptr;
    std::shared_ptr<FakeChartHandle> handle;
    // Owned here alone and replaced by each Play. It shares the chart handle and holds a plain
    // pointer to the wheel.
    std::unique_ptr<PlayState> playState;
};

// Gameplay time advances only when track time grows outside a rewind. The same tap is offered
// three times, and the note must react only to the third.
TEST_F(TrackGameplayTest, EqualTimesAndRewindsJudgeNothing) {
    PlayState& ps = Play({MakeNote(2.0f, Note::ColoredNoteToHit)});
    OnColour(0);
    Frame(1.95f);
    EXPECT_FLOAT_EQ(ps.currentGameplayTime(), 1.95f);

    // A tap in a frame whose time did not advance does not touch the note.
    Frame(1.95f, {.tapWheel = true});
    // Previous and current time are now equal, so the frame spans no time in which a note could be
    // judged.
    EXPECT_FLOAT_EQ(ps.previousGameplayTime, 1.95f);
    EXPECT_FLOAT_EQ(ps.currentGameplayTime(), 1.95f);
    EXPECT_EQ(State(0).clearType, C::Pending);
    // The tap must also stay unused, so that judging does not swallow it in a frame in which it
    // decides nothing.
    EXPECT_FALSE(wheel->inputState.wheelTap.hasUsedTap);

    // Track time does grow here, from 1.95 to 2.0 s, but the rewind keeps gameplay time where it
    // was.
    ps.isDoingRewind = true;
    Frame(2.0f, {.tapWheel = true});
    EXPECT_FLOAT_EQ(ps.currentGameplayTime(), 1.95f);
    EXPECT_EQ(State(0).clearType, C::Pending);

    // The rewind has left nothing behind: the next tap, 0.01 s after the note, is judged as usual
    // and the furthest time reached moves on with it.
    ps.isDoingRewind = false;
    Frame(2.01f, {.tapWheel = true});
    EXPECT_EQ(State(0).clearType, C::Cleared);
    EXPECT_FLOAT_EQ(ps.maxReachedGameplayTime, 2.01f);
}

TEST_F(TrackGameplayTest, TapsAreJudgedByColourInsideTheirWindowOnly) {
    // Created before the taps, since it records the haptics played from here on.
    engine::testing::RecordingHaptics haptics;
    PlayState& ps = Play({MakeNote(2.0f, Note::ColoredNoteToHit, 0, 0), MakeNote(3.0f, Note::ColoredNoteToHit, 0, 0)});
    OnColour(1);
    // Earlier than the before-window the tap is left for the input code.
    Frame(1.85f, {.tapWheel = true});
    EXPECT_EQ(State(0).clearType, C::Pending);
    EXPECT_FALSE(wheel->inputState.wheelTap.hasUsedTap);

    // On the wrong colour it fails at once, as an error.
    Frame(1.95f, {.tapWheel = true});
    EXPECT_EQ(State(0).clearType, C::Failed);
    EXPECT_EQ(State(0).timingAccuracy, A::Failed);
    EXPECT_FLOAT_EQ(State(0).clearedAtTime, 1.95f);
    // The index is listed once although the note was also tapped, without effect, in the frame
    // before.
    EXPECT_EQ(ps.madeErrorOnNotes, std::vector<int>{0});
    EXPECT_TRUE(ps.thisFrame.madeError);
    EXPECT_EQ(ps.totalScore(), 0);
    // A failed note counts as done, so the marker moves on to note 1.
    EXPECT_EQ(ps.doneWithAllNotesBefore, 1);
    EXPECT_TRUE(haptics.played.empty());

    // On colour and early but inside the perfect window: twice the points and both haptics.
    OnColour(0);
    Frame(2.98f, {.tapWheel = true});
    EXPECT_EQ(State(1).clearType, C::Cleared);
    EXPECT_EQ(State(1).timingAccuracy, A::Perfect);
    // The 150 points of a tap note, doubled for a perfect hit 0.02 s early, inside the 0.03 s
    // limit.
    EXPECT_EQ(ps.totalScore(), 300);
    EXPECT_EQ(haptics.played,
              (std::vector<engine::HapticPattern>{engine::HapticPattern::SelectionTick, engine::HapticPattern::HeavyImpact}));
}

// Each kind is reached by its own before-window, however far ahead notes of
// the other kinds are left alone.
TEST_F(TrackGameplayTest, EachKindIsReachedAtTheEdgeOfItsOwnWindow) {
    // `early` is how many seconds before the first note the input comes.
    struct Case {
        int type;
        Input input;
        float early;
        C expected;
    };
    // Each pair straddles one edge: 0.17 and 0.18 s around the beats' 0.175 s, 0.09 and 0.11 s
    // around the 0.1 s of coloured notes.
    const Case cases[] = {
        {Note::HitCode, {.tapDrum = true}, 0.17f, C::Cleared},
        {Note::HitCode, {.tapDrum = true}, 0.18f, C::Pending},
        {Note::ColoredNoteToHit, {.tapWheel = true}, 0.09f, C::Cleared},
        {Note::ColoredNoteToHit, {.tapWheel = true}, 0.11f, C::Pending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", " << c.early << " s early");
        // The second note is of the other kind, 0.05 s later. When the wheel is tapped 0.09 s
        // early, that beat is 0.14 s away and already inside its own window, so it stays pending
        // only because a wheel tap is not meant for beats.
        Play({MakeNote(2.0f, c.type), MakeNote(2.05f, c.type == Note::HitCode ? Note::ColoredNoteToHit : Note::HitCode)});
        OnColour(0);
        Frame(TimeOf(0) - c.early, c.input);
        EXPECT_EQ(State(0).clearType, c.expected);
        EXPECT_EQ(State(1).clearType, C::Pending);
    }
}

TEST_F(TrackGameplayTest, APredictionSavesAMatchNoteAndTheNextUnpairedOneIsWindowless) {
    // Columns apart, so no pair; the third note comes after the recovery.
    PlayState& ps = Play({MakeNote(2.0f, Note::NormalNoteCode, 0, 0), MakeNote(2.2f, Note::NormalNoteCode, 0, 1),
                          MakeNote(3.0f, Note::NormalNoteCode, 0, 1)});
    // On colour and still in the approach: the wheel is predicted to meet it.
    OnColour(0);
    Frame(1.95f);
    EXPECT_EQ(State(0).clearType, C::Pending);
    // On a note that is still Pending, this field holds the time of the prediction. The clear at
    // 2.0 s below rests on it.
    EXPECT_FLOAT_EQ(State(0).clearedAtTime, 1.95f);
    // Turned away just before its time, it still clears on the prediction.
    OnColour(1);
    Frame(2.0f);
    EXPECT_EQ(State(0).clearType, C::Cleared);
    // The save at 2.0 s used the leniency, so it is back 0.5 s later. The note at 2.2 s falls in
    // that gap.
    EXPECT_FLOAT_EQ(ps.normalNoteLeniencyValidAfterTime, 2.5f);

    // The next one must be met in the frame its time passes: a turn one frame late does not save it.
    OnColour(0);
    // The wheel still has the position that suited the first note, so the second goes by unmet.
    // Its time has only just been reached, hence PassedTime and not yet a fail.
    Frame(2.2f);
    EXPECT_EQ(State(1).clearType, C::PassedTime);
    OnColour(1);
    Frame(2.2f + Frame60);
    // With a window this turn, about 0.017 s late, would have been well inside 0.1 s. Without one
    // the note fails in the first frame after its time.
    EXPECT_EQ(State(1).clearType, C::Failed);

    // After the recovery the window is back: the same late turn clears and uses the leniency again.
    OnColour(0);
    Frame(3.0f);
    EXPECT_EQ(State(2).clearType, C::PassedTime);
    OnColour(1);
    Frame(3.0f + Frame60);
    EXPECT_EQ(State(2).clearType, C::Cleared);
    // Counted from the frame of the late clear, not from the note's own time.
    EXPECT_FLOAT_EQ(ps.normalNoteLeniencyValidAfterTime, 3.0f + Frame60 + 0.5f);
}

TEST_F(TrackGameplayTest, NoPredictionIsNotAPredictionAtTimeZero) {
    // A note within its before-window of the chart's start was never predicted.
    PlayState& ps = Play({MakeNote(0.05f, Note::NormalNoteCode, 0, 0), MakeNote(0.5f, Note::NormalNoteCode, 0, 0)});
    // The before-window of 0.1 s has to reach back over time zero. Only then would an unset time
    // mistaken for 0 look like a prediction made inside the window and clear the note wrongly.
    ASSERT_LE(TimeOf(0), 0.1f);
    EXPECT_FALSE(State(0).HasClearedAtTime());
    OnColour(1);
    Frame(TimeOf(0));
    EXPECT_EQ(State(0).clearType, C::PassedTime);
    // 0.2 s late is past the 0.1 s after-window, so with no prediction to fall back on the note
    // fails.
    Frame(TimeOf(0) + 0.2f);
    EXPECT_EQ(State(0).clearType, C::Failed);

    // Forcing a fail treats the unset time as unset.
    NoteState& second = MutableState(1);
    EXPECT_TRUE(Logic::ForceFailNoteState(ps, 1, second));
    EXPECT_EQ(second.clearType, C::Failed);
    // The fail is stamped with the gameplay time of the call, 0.25 s here, though the note itself
    // lies at 0.5 s.
    EXPECT_FLOAT_EQ(second.clearedAtTime, ps.currentGameplayTime());
}

TEST_F(TrackGameplayTest, TheComputerPlayerHasNoLateWindow) {
    // Both runs have the wheel off the colour. One frame after the note a human still has most of
    // the 0.1 s left, while for the computer the note is already lost.
    for (const bool computer : {false, true}) {
        SCOPED_TRACE(computer);
        Play({MakeNote(2.0f, Note::NormalNoteCode, 0, 0)});
        wheel->wheelState.cpuControlled = computer;
        OnColour(1);
        Frame(2.0f);
        Frame(2.0f + Frame60);
        EXPECT_EQ(State(0).clearType, computer ? C::Failed : C::PassedTime);
    }
}

// What judging reads once a frame (here the computer's control) is read again the next frame.
TEST_F(TrackGameplayTest, TheComputerTakingOverMidNoteClosesTheLateWindowFromThatFrame) {
    Play({MakeNote(2.0f, Note::NormalNoteCode, 0, 0)});
    wheel->wheelState.cpuControlled = false;
    OnColour(1);
    Frame(2.0f);
    EXPECT_EQ(State(0).clearType, C::PassedTime);
    // Changed between two frames of the same note, about 0.017 s after its time. A value kept from
    // the first frame would leave the note in PassedTime.
    wheel->wheelState.cpuControlled = true;
    Frame(2.0f + Frame60);
    EXPECT_EQ(State(0).clearType, C::Failed);
}

TEST_F(TrackGameplayTest, FastFreeSpinningKeepsMatchNotesFromClearing) {
    struct Case {
        float speed;
        bool engaged;
        C expected;
    };
    // The sign of the speed makes no difference, and being engaged lifts the block. The limit lies
    // somewhere between 140, which clears, and 200, which does not.
    for (const Case& c : {Case{200.0f, false, C::Failed}, Case{-200.0f, false, C::Failed},
                          Case{200.0f, true, C::Cleared}, Case{140.0f, false, C::Cleared}}) {
        SCOPED_TRACE(c.speed);
        Play({MakeNote(2.0f, Note::NormalNoteCode, 0, 0)});
        OnColour(0);
        // Written out instead of calling Frame because the engaged time has to be set between the
        // clock's advance and the judging, so that it equals the current time.
        for (float t = 1.95f; t <= 2.2f; t += Frame60) {
            wheel->wheelState.rotationSpeed = c.speed;
            Step();
            clock.Advance(Frame60);
            if (c.engaged) wheel->wheelState.lastEngagedAtTime = Time::time();
            playState->currentTrackTime = t;
            Logic::UpdateGameplay(*playState);
            // Stops at the first final result. The range runs to 2.2 s, past the after-window, so
            // a note that never clears has time to fail.
            if (State(0).IsDoneWith()) break;
        }
        EXPECT_EQ(State(0).clearType, c.expected);
    }
}

TEST_F(TrackGameplayTest, APairedNoteClearsWithItsPartnerUnlessTheWheelShakes) {
    for (const bool shaking : {false, true}) {
        SCOPED_TRACE(shaking);
        Play({MakeNote(2.0f, Note::NormalNoteCode, -2, 1), MakeNote(2.0f, Note::NormalNoteCode, 2, 0)});
        // The premise of the test: both notes share a time and the second has the first as its
        // partner.
        ASSERT_EQ(playState->trackData()->GetPairedNoteIndex(1), 0);
        // Settled by hand, so that the partner's result does not depend on the wheel.
        MutableState(0).clearType = C::Cleared;
        wheel->wheelState.currentAngle = 90.0f;
        // On its own the note would fail at this angle, so a clear at the end can come only from
        // its partner.
        ASSERT_EQ(Logic::GetCurrentClearTypeForNote(playState.get(), playState->trackData()->GetNote(1), 1), C::Failed);
        // The shake is dated one second ahead with a ten second cooldown, so it stays in force for
        // the whole run, which advances the clock by less than 0.3 s.
        wheel->wheelState.lastShookAtTime = shaking ? clock.timeValue + 1.0f : 0.0f;
        wheel->wheelState.shakeCooldown = shaking ? 10.0f : 0.0f;
        Run(1.95f, 2.2f);
        EXPECT_EQ(State(1).clearType, shaking ? C::Failed : C::Cleared);
    }
}

TEST_F(TrackGameplayTest, BeatHoldsReleasedEarlyOnTimeOrLate) {
    struct Case {
        float releaseAt;  // track time of the first frame not held; 0: held throughout
        C hold;
        C end;
        bool dropsMultiplier;
    };
    // The hold runs from 2.0 to 3.0 s. Letting go at 2.5 s is too early, at 2.99 s close enough to
    // the end, and never letting go ends as too late.
    for (const Case& c : {Case{2.5f, C::ClearedEarly, C::ClearedEarly, true}, Case{2.99f, C::Cleared, C::Cleared, false},
                          Case{0.0f, C::ClearedLate, C::ClearedLate, true}}) {
        SCOPED_TRACE(c.releaseAt);
        PlayState& ps = Play({MakeNote(2.0f, Note::HitCode), MakeNote(3.0f, Note::HitExtendCode)});
        // The length comes from the following extend note: 3.0 - 2.0 = 1.0 s.
        ASSERT_FLOAT_EQ(ps.trackData()->GetNote(0).length, 1.0f);
        Frame(2.0f, {.tapDrum = true, .holdDrum = true});
        // The tap alone does not finish a hold. The note waits in this state until the release or
        // the late limit decides it.
        ASSERT_EQ(State(0).clearType, C::ClearedInitialHit);
        const int comboAfterHit = ps.combo();
        // Leaves at the first final state, so the checks see the play right after the decision. A
        // hold kept down throughout must be decided by 3.5 s.
        for (float t = 2.0f + Frame60; t <= 3.5f && !State(0).IsDoneWith(); t += Frame60)
            Frame(t, {.holdDrum = c.releaseAt == 0.0f || t < c.releaseAt});
        EXPECT_EQ(State(0).clearType, c.hold);
        EXPECT_EQ(State(1).clearType, c.end);
        // The end is judged with its hold: a release too early or too late is missed.
        if (c.end == C::Cleared) EXPECT_NE(State(1).timingAccuracy, NoteTimingAccuracy::Pending);
        else EXPECT_EQ(State(1).timingAccuracy, NoteTimingAccuracy::Failed);
        EXPECT_EQ(ps.combo() == 0, c.dropsMultiplier) << ps.combo() << " after " << comboAfterHit;
        // Hold points: 20 a second for the time held, all of it when released on time.
        const int expectedTicks = c.hold == C::ClearedEarly ? static_cast<int>(std::ceil((c.releaseAt - 2.0f) * 20.0f)) : 20;
        // One point of slack, because the release is noticed at a frame and not at its exact time.
        EXPECT_NEAR(State(0).pointsGivenForHold, expectedTicks, 1);
    }
}

TEST_F(TrackGameplayTest, RewindSectionsScoreNothingWhileNotesAreStillJudged) {
    // The section covers the first note only, so the second shows that scoring comes back after
    // it.
    PlayState& ps = Play({MakeNote(2.0f, Note::ColoredNoteToHit), MakeNote(6.0f, Note::ColoredNoteToHit)}, TrackType::Song,
                         {RewindSection{1.0f, 3.0f}});
    OnColour(0);
    Frame(2.0f, {.tapWheel = true});
    EXPECT_EQ(State(0).clearType, C::Cleared);
    EXPECT_EQ(ps.totalScore(), 0);
    // No combo is credited either, although the note itself counts as cleared.
    EXPECT_EQ(State(0).totalComboAdded, 0);
    Frame(6.0f, {.tapWheel = true});
    EXPECT_EQ(State(1).clearType, C::Cleared);
    // Only the second note has scored: 150 points, doubled because the tap is exactly on time.
    EXPECT_EQ(ps.totalScore(), 300);
}

TEST_F(TrackGameplayTest, EachHapticKindKeepsItsOwnGap) {
    engine::testing::RecordingHaptics haptics;
    using P = engine::HapticPattern;
    struct Case {
        GameplayHapticType kind;
        float gap;
        P pattern;
    };
    for (const Case& c : {Case{GameplayHapticType::Match, 0.08f, P::SelectionTick}, Case{GameplayHapticType::Tap, 0.1f, P::HeavyImpact},
                          Case{GameplayHapticType::Spin, 0.1f, P::SelectionTick}, Case{GameplayHapticType::Hold, 0.1f, P::SelectionTick},
                          Case{GameplayHapticType::Failed, 0.1f, P::HeavyImpact}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Each case sets the clock back to 20 s, so times kept from the case before would lie in
        // the future and could block its first haptic.
        Logic::s_lastHapticAtTime = {};
        haptics.played.clear();
        clock.unscaledTimeValue = 20.0f;
        Logic::TriggerHaptic(c.kind);
        // For Match the second try comes at 20.075 s, just short of the 0.08 s gap, and must be
        // dropped.
        clock.unscaledTimeValue += c.gap - 0.005f;
        Logic::TriggerHaptic(c.kind);
        EXPECT_EQ(haptics.played, std::vector<P>{c.pattern});
        // The third try, at 20.085 s, is past the gap counted from the first. It comes only 0.01 s
        // after the dropped one, so it also shows that a dropped haptic does not start the gap
        // again.
        clock.unscaledTimeValue += 0.01f;
        Logic::TriggerHaptic(c.kind);
        EXPECT_EQ(haptics.played, (std::vector<P>{c.pattern, c.pattern}));
    }
    // Kinds do not block one another; unknown kinds do nothing.
    Logic::s_lastHapticAtTime = {};
    haptics.played.clear();
    // Both kinds are triggered at the same clock time, so a gap shared between them would drop the
    // second.
    Logic::TriggerHaptic(GameplayHapticType::Match);
    Logic::TriggerHaptic(GameplayHapticType::Tap);
    Logic::TriggerHaptic(static_cast<GameplayHapticType>(5));
    EXPECT_EQ(haptics.played, (std::vector<P>{P::SelectionTick, P::HeavyImpact}));
}

TEST_F(TrackGameplayTest, CalibrationStoresTheMeanOffset) {
    // The list is static state handed out by reference. It is filled before CreateInstance runs
    // and emptied at the end, so that later tests do not find this provider in it.
    PlayerServiceManager::PlatformServiceTypes() = {
        PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
    PlayerServiceManager::CreateInstance();
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    ASSERT_NE(settings, nullptr);
    PlayState& ps = Play({MakeNote(2.0f, Note::HitCode), MakeNote(3.0f, Note::ColoredNoteToHit), MakeNote(4.0f, Note::HitCode)},
                         TrackType::Calibration);
    ASSERT_TRUE(ps.IsCalibration());
    OnColour(0);
    // Calibration windows are 0.3 s: offsets of +0.1, -0.2 and +0.25 s.
    Frame(TimeOf(0) + 0.1f, {.tapDrum = true});
    Frame(TimeOf(1) - 0.2f, {.tapWheel = true});
    Frame(TimeOf(2) + 0.25f, {.tapDrum = true});
    EXPECT_EQ(ps.calibrationState.inputsCount, 3);
    // 0.1 - 0.2 + 0.25 = 0.15 s over three inputs. The setting below receives the mean, 0.15 / 3 =
    // 0.05 s.
    EXPECT_NEAR(ps.calibrationState.totalOffset, 0.15f, 1e-4f);
    EXPECT_NEAR(settings->AudioLatencyFloat(), 0.05f, 0.001f);
    PlayerServiceManager::PlatformServiceTypes().clear();
}

TEST_F(TrackGameplayTest, RapidMatchNoteErrorsCostMoreAlongTheTable) {
    PlayState& ps = Play({MakeNote(2.0f), MakeNote(2.1f), MakeNote(2.2f), MakeNote(2.3f), MakeNote(4.0f, Note::ColoredNoteToHit)});
    tuning->healthLossPerTapNote = 7;
    std::vector<int> losses;
    for (int i = 0; i < 4; ++i) {
        // Each loss is asked for 0.1 s after its note. At the fourth, at 2.4 s, the earlier losses
        // dated 2.0, 2.1 and 2.2 s all lie within the 0.5 s window.
        ps.currentTrackTime = TimeOf(i) + 0.1f;
        const int loss = Logic::GetHealthLossForNote(ps, i);
        losses.push_back(loss);
        // Records the loss at the note's time, which is what the next pass counts. Without this
        // call all four would cost 10.
        ps.ChangeHealth(-loss, 0.0f, TimeOf(i), TutorialMechanic::ColorMatching);
    }
    EXPECT_EQ(losses, (std::vector<int>{10, 20, 40, 40}));
    // Outside the window the count starts again; other kinds have their own loss.
    ps.currentTrackTime = 3.0f;
    EXPECT_EQ(Logic::GetHealthLossForNote(ps, 0), 10);
    EXPECT_EQ(Logic::GetHealthLossForNote(ps, 4), 7);
    // An empty table must give no loss and not be indexed.
    tuning->healthLossPerNormalNote.clear();
    EXPECT_EQ(Logic::GetHealthLossForNote(ps, 0), 0);
}

TEST_F(TrackGameplayTest, AHoldCostsItsTapOrItsLetGo) {
    tuning->worms.healthLossTap = 15;
    tuning->worms.healthLossLetGo = 25;
    PlayState& ps = Play({MakeNote(2.0f, Note::FreestyleSectionStart), MakeNote(3.0f, Note::SectionContinuationCode)});
    // The two notes form one section, whose state tells which of the two prices applies.
    ASSERT_EQ(ps.freestyleSectionState().size(), 1u);
    EXPECT_EQ(Logic::GetHealthLossForNote(ps, 0), 15);
    // Once the hold has been entered, a failure means letting go, so the price of the same note
    // changes from 15 to 25. The continuation note costs nothing of its own.
    ps.EditFreestyleSectionState(0)->hasEntered = true;
    EXPECT_EQ(Logic::GetHealthLossForNote(ps, 0), 25);
    EXPECT_EQ(Logic::GetHealthLossForNote(ps, 1), 0);
}

TEST_F(TrackGameplayTest, AfterARewindPauseUndecidedNotesStartOverBeforeTheirWindows) {
    PlayState& ps = Play({MakeNote(1.0f), MakeNote(2.0f), MakeNote(2.05f, Note::ColoredNoteToHit, 2), MakeNote(8.0f)});
    OnColour(0);
    Frame(1.0f);
    ASSERT_EQ(State(0).clearType, C::Cleared);
    // Turned away so that the note at 2.0 s is passed but undecided at 2.02 s, still inside its
    // late window. That is the state the restart has to undo.
    OnColour(1);
    Frame(2.02f);
    ASSERT_EQ(State(1).clearType, C::PassedTime);
    ASSERT_EQ(State(2).clearType, C::Pending);

    const float resume = Logic::RestartGameplayAndResetUnenteredNotes(ps);
    EXPECT_EQ(State(0).clearType, C::Cleared);
    EXPECT_EQ(State(1).clearType, C::Pending);
    EXPECT_FALSE(State(1).HasClearedAtTime());
    // Note 1 is the earliest one undecided: 2.0 - 0.1 for its before-window, less a further 0.05
    // s, gives 1.85 s.
    EXPECT_FLOAT_EQ(resume, TimeOf(1) - 0.1f - 0.05f);
    // The far note is out of the reset's reach.
    EXPECT_EQ(State(3).clearType, C::Pending);

    // Never before the start of the current checkpoint.
    const float checkpointStart =
        PlayableTrackCheckpoints::GetCheckpointBeginTime(ps.trackData()->TrackDataSections(), ps.currentCheckpoint);
    // The checkpoint's start was read beforehand because this call destroys the play that ps
    // refers to.
    PlayState& early = Play({MakeNote(checkpointStart + 0.05f)});
    OnColour(1);
    Frame(checkpointStart + 0.06f);
    ASSERT_EQ(State(0).clearType, C::PassedTime);
    // The usual sum would give a time 0.1 s before the checkpoint, so the result is held at its
    // start.
    EXPECT_FLOAT_EQ(Logic::RestartGameplayAndResetUnenteredNotes(early), checkpointStart);
}

TEST_F(TrackGameplayTest, AHitchOverAWholeWindowMissesTheNote) {
    struct Case {
        int type;
        Input input;
    };
    for (const Case& c : {Case{Note::ColoredNoteToHit, {.tapWheel = true}}, Case{Note::HitCode, {.tapDrum = true}},
                          Case{Note::NormalNoteCode, {}}}) {
        SCOPED_TRACE(c.type);
        PlayState& ps = Play({MakeNote(2.0f, c.type, 0, 0)});
        OnColour(0);
        // Inside the before-window but without a tap, so the note is still open when the long
        // frame begins.
        Frame(1.95f);
        // One 250 ms frame carries the time past the note's after-window.
        Frame(2.2f, c.input, 0.25f);
        // The input comes in the very frame that ends too late, and the match note has the wheel
        // on its colour. Neither saves the note once the whole after-window has been skipped.
        EXPECT_EQ(State(0).clearType, C::Failed);
        EXPECT_EQ(ps.madeErrorOnNotes, std::vector<int>{0});
    }
}

TEST_F(TrackGameplayTest, AnOrdinaryFrameCrossingAWindowlessNoteStillClearsIt) {
    PlayState& ps = Play({MakeNote(2.0f, Note::NormalNoteCode, 0, 0)});
    // Puts the note inside the recovery time, so that it has no window and must be met in the
    // frame that crosses it.
    ps.normalNoteLeniencyValidAfterTime = 5.0f;
    OnColour(0);
    Frame(1.99f);
    EXPECT_EQ(State(0).clearType, C::Pending);
    // The frame runs from 0.01 s before the note to 0.006 s after it. Being late by part of an
    // ordinary frame must not count as a miss, even without a window.
    Frame(2.006f, {}, 0.016f);
    EXPECT_EQ(State(0).clearType, C::Cleared);
}

TEST_F(TrackGameplayTest, ClearTypesDoNotDependOnTheFrameRate) {
    std::vector<std::vector<C>> results;
    for (const float fps : {30.0f, 60.0f, 144.0f, 240.0f}) {
        SCOPED_TRACE(fps);
        Play({MakeNote(2.0f, Note::ColoredNoteToHit, 0, 0), MakeNote(2.5f, Note::HitCode), MakeNote(3.0f, Note::NormalNoteCode, 0, 1),
              MakeNote(3.5f, Note::NormalNoteCode, 0, 0)});
        // Clock and track time advance by the same step here, up to 33 ms at 30 frames a second,
        // which is longer than the 20 ms by which the taps lead their notes.
        const float step = 1.0f / fps;
        bool tappedTap = false;
        bool tappedBeat = false;
        for (float t = 1.5f; t <= 4.0f; t += step) {
            // Held on the colour of the next match note; each tap once, 20 ms early or later.
            OnColour(t < 3.1f ? (t < 2.6f ? 0 : 1) : 0);
            Input input;
            // The first frame at or after the mark taps, and the flag keeps later frames from
            // tapping again. How early or late it lands therefore depends on the frame rate, but
            // it stays inside the window.
            if (!tappedTap && t >= TimeOf(0) - 0.02f) input.tapWheel = tappedTap = true;
            if (!tappedBeat && t >= TimeOf(1) - 0.02f) input.tapDrum = tappedBeat = true;
            Frame(t, input, step);
        }
        std::vector<C> types;
        for (int i = 0; i < 4; ++i) types.push_back(State(i).clearType);
        EXPECT_EQ(types, (std::vector<C>{C::Cleared, C::Cleared, C::Cleared, C::Cleared}));
        results.push_back(types);
    }
}

TEST_F(TrackGameplayTest, AimHelpContinuesShieldsAndScoredRanges) {
    PlayState& ps = Play({MakeNote(2.0f, Note::NormalNoteCode, 2, 1), MakeNote(3.0f, Note::ColoredNoteToHit)});
    const PlayableTrackData* chart = ps.trackData();
    ps.currentTrackTime = 1.0f;
    Logic::AidWithTargetingNextNote(ps, true);
    EXPECT_EQ(ps.helpAimingAtNoteIndex, 0);
    // Half a second of track time from the current 1.0 s.
    EXPECT_FLOAT_EQ(ps.disableWheelUntilTime, 1.5f);
    OnColour(0);
    Logic::AidWithTargetingNextNote(ps, false);
    EXPECT_EQ(Logic::GetCurrentClearTypeForNote(&ps, chart->GetNote(0), 0), C::Cleared);

    ps.currentCheckpoint = 2;
    Logic::ContinueUsed(ps, true);
    // Using a continue ends the aim help: both fields go back to -1, which stands for none.
    EXPECT_EQ(ps.helpAimingAtNoteIndex, -1);
    EXPECT_FLOAT_EQ(ps.disableWheelUntilTime, -1.0f);
    EXPECT_EQ(ps.usedContinueOnCheckpoint, 2);
    EXPECT_EQ(ps.revivalUsedCount, 1);

    // Misses under a shield are paid out when it breaks.
    ps.hasShield = true;
    OnColour(1);
    Run(1.95f, 2.2f);
    ASSERT_EQ(State(0).clearType, C::Failed);
    EXPECT_EQ(ps.madeErrorOnNotes, std::vector<int>{0});
    // The score state recorded no failure, but the note fell short of the best play.
    EXPECT_EQ(ps.fullComboState(), FullComboState::None);
    Logic::AddScoreWhenShieldBreak(ps);
    // The missed match note is paid at its plain 100 points, without the doubling of a perfect
    // hit.
    EXPECT_EQ(ps.totalScore(), 100);

    // An empty range counts as scored, as there is nothing left in it to wait for.
    EXPECT_TRUE(Logic::HasScoredNoteRange(&ps, chart, IntRange(1, 0)));
    EXPECT_TRUE(Logic::HasBeenScored(&ps, chart, 0));
    EXPECT_FALSE(Logic::HasScoredNoteRange(&ps, chart, IntRange(0, 1)));
    // The chart has two notes, so index 5 is out of range. That and a null play both read as an
    // untouched note, which lets callers ask without checking first.
    EXPECT_EQ(Logic::GetNoteState(&ps, 5).clearType, C::Pending);
    EXPECT_EQ(Logic::GetNoteState(nullptr, 0).clearType, C::Pending);
}

TEST_F(TrackGameplayTest, ATapThatEndsASpinSnapsTheWheelOntoItsColour) {
    struct Case {
        SpinSectionState::State spin;
        C expected;
    };
    for (const Case& c : {Case{SpinSectionState::State::IsSpinning, C::Cleared}, Case{SpinSectionState::State::Passed, C::Cleared},
                          Case{SpinSectionState::State::Stopped, C::Failed}}) {
        SCOPED_TRACE(static_cast<int>(c.spin));
        PlayState& ps = Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(3.0f, Note::ColoredNoteToHit, 0, 0)});
        // The tap note has to be the one that ends the spin, since the snap is tied to that note.
        ASSERT_EQ(ps.trackData()->SpinnerSections().at(0).endsWithTimedNote, 1);
        ps.EditSpinSectionState(0)->state = c.spin;
        // The wrong colour for the tap, so that a clear can come only from the snap. With the spin
        // Stopped the tap is judged where the wheel stands and fails.
        OnColour(1);
        Frame(2.95f);
        Frame(3.0f, {.tapWheel = true});
        EXPECT_EQ(State(1).clearType, c.expected);
    }
}


// Modifiers that pull no note: the walk then asks them of every note ahead.
class NoAttraction : public IPlayStateModifiers {};

// Plays the same notes twice with the same input, once without modifiers and once with modifiers
// that do nothing, and compares the states after every frame. A shortcut taken for notes ahead of
// their windows must not alter any result.
TEST_F(TrackGameplayTest, NotesAheadOfTheirWindowsAreJudgedAsWithModifiersWhateverChangesThem) {
    // Every waiting kind, 0.05 s apart, so that many lie ahead of their windows in each frame.
    std::vector<Note> notes;
    const int kinds[] = {Note::NormalNoteCode, Note::ColoredNoteToHit, Note::HitCode, Note::NoteToFlickUp};
    for (int i = 0; i < 24; ++i)
        notes.push_back(MakeNote(2.0f + 0.05f * static_cast<float>(i), kinds[i % 4], i % 2, 0));
    struct Case {
        const char* name;
        // Runs before frame 36 is judged: 1.6 + 36 / 60 = 2.2 s. The notes it touches ahead, 13 at
        // 2.65 s and 14 at 2.7 s, are then still outside their windows.
        std::function<void(PlayState&)> change;  // at track time 2.2
    };
    const Case cases[] = {
        {"nothing", [](PlayState&) {}},
        {"draw window closed ahead", [](PlayState& ps) { ps.dontDrawNotesBeyondTime = 2.5f; }},
        {"draw window opened late", [](PlayState& ps) { ps.dontDrawNotesBeforeTime = 2.45f; }},
        {"notes before an index hidden", [](PlayState& ps) { ps.dontDrawNotesBeforeIndex = 12; }},
        {"an ahead note settled elsewhere",
         [](PlayState& ps) { ps.EditNoteState(14)->clearType = NoteClearType::Cleared; }},
        {"an ahead beat begun elsewhere",
         [](PlayState& ps) { ps.EditNoteState(14)->clearType = NoteClearType::ClearedInitialHit; }},
        {"an ahead note invalidated",
         [](PlayState& ps) { ps.EditNoteState(13)->clearType = NoteClearType::Invalidated; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry 0 is the run without modifiers, entry 1 the one with them. Each holds the states
        // of all 24 notes for 120 frames, one frame after another.
        std::vector<std::vector<NoteState>> judged;
        std::vector<std::vector<int>> doneBefore;
        for (const bool withModifiers : {false, true}) {
            Logic::s_lastHapticAtTime = {};
            PlayState& ps = Play(notes);
            if (withModifiers) ps.modifiers = std::make_shared<NoAttraction>();
            judged.emplace_back();
            doneBefore.emplace_back();
            OnColour(0);
            for (int frame = 0; frame < 120; ++frame) {
                const float t = 1.6f + Frame60 * static_cast<float>(frame);
                if (frame == 36) c.change(ps);
                // Taps follow the frame number alone, so both runs get the same input. Some hit
                // and some miss, which brings out a mix of results.
                Frame(t, {.tapWheel = frame % 5 == 0, .tapDrum = frame % 7 == 0});
                for (const NoteState& state : ps.noteStates()) judged.back().push_back(state);
                // Compared as well, since the marker of finished notes could go wrong even where
                // the states agree.
                doneBefore.back().push_back(ps.doneWithAllNotesBefore);
            }
        }
        EXPECT_EQ(doneBefore[0], doneBefore[1]);
        ASSERT_EQ(judged[0].size(), judged[1].size());
        for (std::size_t i = 0; i < judged[0].size(); ++i) {
            const NoteState& plain = judged[0][i];
            const NoteState& asked = judged[1][i];
            if (plain.clearType == asked.clearType && plain.clearedAtTime == asked.clearedAtTime &&
                plain.timingAccuracy == asked.timingAccuracy)
                continue;
            // The flat index splits back into frame and note: entry 50 is frame 2, note 2. Only
            // the first difference is reported, because later ones mostly follow from it.
            ADD_FAILURE() << "frame " << i / notes.size() << ", note " << i % notes.size() << ": "
                          << engine::EnumToName(plain.clearType) << " at " << plain.clearedAtTime << " against "
                          << engine::EnumToName(asked.clearType) << " at " << asked.clearedAtTime;
            break;
        }
    }

    // A note ahead of its window that the draw window drops is failed at once, not passed over.
    PlayState& ps = Play(notes);
    OnColour(0);
    Frame(2.0f);
    ASSERT_EQ(State(10).clearType, C::Pending);
    // Note 10 lies at 2.5 s, exactly on the limit, and is dropped with those after it. Note 9 at
    // 2.45 s stays.
    ps.dontDrawNotesBeyondTime = 2.5f;
    Frame(2.0f + Frame60);
    EXPECT_EQ(State(10).clearType, C::Failed);
    EXPECT_EQ(State(9).clearType, C::Pending);
}

TEST_F(TrackGameplayTest, APredictionFromAHeldCentreIsTheNotesOwn) {
    PlayState& ps = Play({MakeNote(2.0f, Note::NormalNoteCode, 0, -2), MakeNote(2.5f, Note::NormalNoteCode, 1, 3)});
    // Gives the second note a shift of its own, so the comparison also covers a centre that its
    // place on the chart alone does not determine.
    ps.EditNoteState(1)->centerOffset = 4.0f;
    for (const float angle : {-7.5f, -22.5f, 3.0f, 40.0f})
        for (const float speed : {0.0f, 90.0f, -400.0f})
            for (const float now : {1.8f, 2.0f, 2.45f})
                for (const bool alwaysPass : {false, true})
                    for (const int index : {0, 1}) {
                        SCOPED_TRACE(::testing::Message() << angle << " " << speed << " " << now << " " << index);
                        wheel->wheelState.currentAngle = angle;
                        wheel->wheelState.rotationSpeed = speed;
                        ps.thisFrame.alwaysPassNotes = alwaysPass;
                        const Note& note = ps.trackData()->Notes()[static_cast<std::size_t>(index)];
                        // Asked for after this round's angle, speed and flag are set, so both
                        // overloads judge the same situation. Working from the centre must give
                        // what working from the index gives.
                        const float centre = wheel->GetCenterAngleOfNote(index, ps.trackData(), &ps, false);
                        EXPECT_EQ(Logic::GetPredictedClearTypeForNote(&ps, note, centre, now),
                                  Logic::GetPredictedClearTypeForNote(&ps, *ps.trackData(), index, now));
                    }
}

TEST_F(TrackGameplayTest, ATapAfterTheOneThatEndsASpinIsNotSnapped) {
    PlayState& ps = Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(3.0f, Note::ColoredNoteToHit, 0, 0),
                          MakeNote(3.5f, Note::ColoredNoteToHit, 0, 0)});
    ASSERT_EQ(ps.trackData()->SpinnerSections().at(0).endsWithTimedNote, 1);
    ps.EditSpinSectionState(0)->state = SpinSectionState::State::IsSpinning;
    OnColour(1);
    // Runs without a tap past the late window of the note at 3.0 s, so the note that ends the spin
    // is missed and settled before the next one.
    Run(2.9f, 3.45f);
    EXPECT_EQ(State(1).clearType, C::Failed);
    // Exactly on time but still on the wrong colour. The unused snap must not carry over to this
    // note, so the tap fails.
    Frame(3.5f, {.tapWheel = true});
    EXPECT_EQ(State(2).clearType, C::Failed);
}

}  // namespace
}  // namespace vurn
