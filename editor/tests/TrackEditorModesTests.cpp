// Tests of the editor's other modes: track turns, fever time, ground looks, clip sections and tapping the tempo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/FeverTimeData.h"
#include "chart/SplinePathData.h"
#include "chart/WorldReferences.h"
#include "editor/tests/EditorModeStatesSupport.h"
#include "editor/tests/NoteEditorTestSupport.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;
using testing::Cmd;
using testing::K;
using Handler = void (TrackEditorGUI::*)();
using NamedSetting = FacetedGroundSettingsOverTime::NamedSettingAtTime;

// At the turn rate of 600 per second, one such frame adds 20.
constexpr float kFrame = 1.0f / 30.0f;

// The chart's own path, fever time data and ground looks, edited in the modes
// at 120 BPM with quarter-note ticks (a tick is 0.5 s, a bar 2 s).
class OtherEditorModes : public testing::NoteEditorTest {
protected:
    void SetUp() override {
        NoteEditorTest::SetUp();
        // Three looks are the fewest for which stepping forward and stepping back give different
        // names.
        looks.colletion = {{"dawn", {}}, {"noon", {}}, {"dusk", {}}};
        // The chart finds both objects by these names through its asset references, so a test that
        // removes one must do so before EditWithData loads them.
        file->objects["looks"] = &looks;
        file->objects["looks over time"] = &overTime;
    }

    // A song of the notes holding the path, fever and ground objects; a tutorial's section allows no path or fever edits.
    PlayableTrackData& EditWithData(std::vector<Note> songNotes = {}, bool tutorial = false,
                                    std::vector<TrackData::ClipData> entries = {chart_testing::Entry(0, 30)}) {
        record = MakeChart(std::move(songNotes), std::move(entries));
        record->isTutorial = tutorial;
        record->groundSettingsToUse = std::make_shared<FacetedGroundSettingsCollectionAssetReference>("CUSTOM", "looks");
        // The reference needs its file before the load attempt, because the name is looked up
        // among that file's objects.
        record->groundSettingsToUse->SetCustomFile(file);
        record->groundSettingsToUse->AttemptLoad();
        record->groundSettingsOverTime =
            std::make_shared<FacetedGroundSettingsOverTimeAssetReference>("CUSTOM", "looks over time");
        record->groundSettingsOverTime->SetCustomFile(file);
        record->groundSettingsOverTime->AttemptLoad();
        SetSegments({record});
        // The path and fever data belong to the fixture and are only pointed at. They keep their
        // contents when a test calls EditWithData again, so a test that loops over cases has to
        // reset them itself.
        loaded.segments[0].splinePath = &path;
        loaded.segments[0].feverTimeData = &fever;
        playHandle = std::make_shared<testing::FakePlayHandle>();
        playHandle->chart = Build();
        playHandle->LoadIfNeeded();
        track->SetPlayHandle(playHandle);
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(playHandle));
        // EditingTrack is the state that lets the mode step act; the dispatch test swaps it for
        // PlayingTrack to switch editing off.
        track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
        editor->UpdateFrameInfo();
        // Turns and fever settings are stored relative to the start of their section, while the
        // cursor is in track time. Tests subtract this when filling in data and add it when
        // reading back.
        sectionStart = chart().TrackDataSections().front().startTime;
        // Building the chart must not count as an edit: UndoSteps starts from zero after this
        // call.
        UndoRedoStack::ClearHistory();
        return chart();
    }

    // `frames` frames of 1/30 s on the unscaled clock through the handler with
    // the keys held (pressed in the first) and the commands pressed in the first.
    void Hold(Handler handler, const std::vector<K>& keys, int frames = 1, const std::vector<Cmd>& commands = {}) {
        for (K key : keys) display->Key(key, true);
        for (int i = 0; i < frames; ++i) {
            fakeTime.Advance(kFrame);
            // The display takes in the key state once per frame, so this has to come before the
            // handler for the press to be seen as new in the first pass and as held afterwards.
            display->Frame();
            input.commands.down = i == 0 ? std::set<Cmd>(commands.begin(), commands.end()) : std::set<Cmd>{};
            (editor->*handler)();
        }
        input.commands.down.clear();
        // The release gets a frame of its own, without running the handler, so that the next Hold
        // of the same key counts as a fresh press.
        for (K key : keys) display->Key(key, false);
        display->Frame();
    }
    // The music playing from the time on; the cursor follows it by hand.
    void PlayFrom(float time) {
        track->RestartGameMusic(time, true, false);
        ASSERT_TRUE(track->IsPlayingTrackMusic());
        At(time);
    }
    // Entries on the undo stack since EditWithData last cleared it.
    std::size_t UndoSteps() { return UndoRedoStack::Current()->stack().size(); }
    // The position with latency, which is the one the editing modes move.
    float Cursor() const { return editor->frameInfo.currentTimeWithLatency; }

    FacetedGroundSettingsCollection looks;
    FacetedGroundSettingsOverTime overTime;
    SplinePathData path;
    FeverTimeData fever;
    float sectionStart = 0.0f;
};

// The editor's mode states under a state manager, entered as the game enters them.
class EditorModeDispatch : public OtherEditorModes {
protected:
    void SetUp() override {
        OtherEditorModes::SetUp();
        states.Install(&Step);
    }
    void TearDown() override {
        OtherEditorModes::TearDown();
        states.Remove();
    }
    void Enter(EditorMode mode) { states.Enter(mode); }
    testing::EditorModeStates states;
};

TEST_F(EditorModeDispatch, TheModeStepRunsTheHandlerOfTheActiveModeOnlyWhileEditing) {
    overTime.settingsOverTime = {{0.0f, 0.0f, "dawn"}};
    EditWithData({MakeNote(1.0f)});
    At(3.0f);
    // One frame through the common entry point, not through a mode's own handler, so that the
    // choice of handler is what gets tested.
    const auto step = [this](const std::vector<K>& keys, const std::vector<Cmd>& commands = {}) {
        Hold(&TrackEditorGUI::HandleEditorModeInput, keys, 1, commands);
    };
    // Each mode gets an input that leaves a mark in data of its own: a turn, a fever setting, a
    // look's name, a section's end bar or a tap.
    Enter(EditorMode::TrackTurnEditor);
    step({K::W});
    EXPECT_EQ(path.trackTurns.size(), 1u);
    Enter(EditorMode::FeverTimeEditor);
    step({K::E});
    EXPECT_EQ(fever.feverTimeSettings.size(), 1u);
    Enter(EditorMode::VisualEditor);
    step({K::RightArrow});
    EXPECT_EQ(overTime.settingsOverTime[0].name, "noon");
    Enter(EditorMode::ClipSectionEditor);
    step({}, {Cmd::AddBarToEndOfClipSection});
    EXPECT_EQ(record->clipData[0].endBar, 31);
    Enter(EditorMode::ClipInfoEditor);
    step({}, {Cmd::TapBPM});
    EXPECT_EQ(editor->bpmTapper.taps().size(), 1u);

    // The mode states stay as they are and only the editing state goes. The same tap and turn key
    // must now do nothing.
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack};
    step({}, {Cmd::TapBPM});
    Enter(EditorMode::TrackTurnEditor);
    step({K::W});
    EXPECT_EQ(editor->bpmTapper.taps().size(), 1u);
    // The earlier press only started the turn, with no amount. Another frame of W on it would have
    // made x 20.
    EXPECT_EQ(path.trackTurns.at(0).turnAmount, engine::Vector3::zero);
}

// ---- Track turns ----

TEST_F(OtherEditorModes, HoldingATurnKeyWhilePausedStartsAOneSecondTurnAndSteersItAt600PerSecond) {
    struct Case {
        K key;
        engine::Vector3 perSecond;
    };
    // The keys work in opposing pairs, one axis each: W and S on x, Q and E on y, A and D on z.
    const Case cases[] = {
        {K::W, {600, 0, 0}}, {K::S, {-600, 0, 0}}, {K::A, {0, 0, 600}},
        {K::D, {0, 0, -600}}, {K::Q, {0, 600, 0}}, {K::E, {0, -600, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // The path outlives EditWithData, so without this the turn of the previous key would still
        // lie under the cursor and be steered instead of a new one being started.
        path.trackTurns.clear();
        EditWithData();
        At(3.0f);
        Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {c.key});
        ASSERT_EQ(path.trackTurns.size(), 1u);
        // The first frame only creates the turn; steering begins with the next one.
        EXPECT_EQ(path.trackTurns[0].turnAmount, engine::Vector3::zero);
        // The cursor is at 3.0 in track time, and the stored start is counted from the section's
        // start.
        EXPECT_NEAR(path.trackTurns[0].startTime, 3.0f - sectionStart, 1e-4);
        EXPECT_NEAR(path.trackTurns[0].length, 1.0f, 1e-4);
        // 29 more frames: 29 × 20.
        Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {c.key}, 29);
        // The key was released and pressed again, but the cursor is still on the turn, so it is
        // steered further and no second one appears.
        ASSERT_EQ(path.trackTurns.size(), 1u);
        const engine::Vector3 amount = path.trackTurns[0].turnAmount;
        // 29 frames of 600 / 30 make 580 on the key's axis; the other two axes stay at 0.
        EXPECT_NEAR(amount.x, c.perSecond.x * 29 / 30, 0.01);
        EXPECT_NEAR(amount.y, c.perSecond.y * 29 / 30, 0.01);
        EXPECT_NEAR(amount.z, c.perSecond.z * 29 / 30, 0.01);
        EXPECT_NEAR(path.trackTurns[0].length, 1.0f, 1e-4);
    }
}

TEST_F(OtherEditorModes, TheTurnRateFollowsTheUnscaledFrameTimeNotTheFrameCount) {
    EditWithData();
    At(3.0f);
    Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {K::W});
    fakeTime.timeScaleValue = 0.0f;  // the editor's pause stops the scaled clock only
    display->Key(K::W, true);
    // Ten frames of 0.05 s are half a second, so 600 per second gives 300. A fixed 20 per frame
    // would give only 200. The loop is written out because Hold advances the clock by kFrame.
    for (int i = 0; i < 10; ++i) {
        fakeTime.Advance(0.05f);
        display->Frame();
        editor->HandleTrackTurnEditorInput();
    }
    display->Key(K::W, false);
    display->Frame();
    EXPECT_NEAR(path.trackTurns.at(0).turnAmount.x, 300.0f, 0.01);
}

TEST_F(OtherEditorModes, PlayingATurnFollowsThePlayPositionAndTurningTheOtherWayEndsItOnTheGrid) {
    EditWithData();
    PlayFrom(3.0f);
    // The key is held by hand because the cursor must move between frames, and Hold would leave it
    // where it is.
    display->Key(K::W, true);
    for (int i = 0; i < 45; ++i) {
        At(3.0f + i * kFrame);
        fakeTime.Advance(kFrame);
        display->Frame();
        editor->HandleTrackTurnEditorInput();
    }
    ASSERT_EQ(path.trackTurns.size(), 1u);
    const TrackTurn recorded = path.trackTurns[0];
    EXPECT_NEAR(recorded.startTime, 3.0f - sectionStart, 1e-4);
    // The last pass has i = 44, so the turn ends at 3 + 44 / 30, about 4.467: its end is wherever
    // the play position was last seen.
    EXPECT_NEAR(recorded.EndTime(), 3.0f + 44 * kFrame - sectionStart, 1e-4);
    // It grew only while shorter than a second: 29 or 30 frames of 20.
    EXPECT_GE(recorded.turnAmount.x, 580.0f - 0.01f);
    // At frame 30 the length is 30 / 30 s, and float rounding decides whether that still counts as
    // shorter than a second, so the test accepts both totals.
    EXPECT_LE(recorded.turnAmount.x, 600.0f + 0.01f);

    const std::size_t steps = UndoSteps();
    display->Key(K::W, false);
    display->Key(K::S, true);
    const float switchAt = 3.0f + 45 * kFrame;  // 4.5, on the grid
    // The key changes 0.02 s past the grid line, so that a snapped time and an unsnapped one can
    // be told apart.
    At(switchAt + 0.02f);
    fakeTime.Advance(kFrame);
    display->Frame();
    editor->HandleTrackTurnEditorInput();
    display->Key(K::S, false);
    display->Frame();
    ASSERT_EQ(path.trackTurns.size(), 2u);
    // The old turn's end is snapped back to 4.5, while the new turn starts at the unsnapped 4.52.
    // The amount already recorded is not touched.
    EXPECT_NEAR(path.trackTurns[0].EndTime(), 4.5f - sectionStart, 1e-4);
    EXPECT_EQ(path.trackTurns[0].turnAmount, recorded.turnAmount);
    EXPECT_NEAR(path.trackTurns[1].startTime, switchAt + 0.02f - sectionStart, 1e-4);
    // While playing, a new turn starts at a sixteenth of the 0.5 s beat, 0.03125 s, instead of the
    // full second it gets when paused, and then grows with the play position.
    EXPECT_NEAR(path.trackTurns[1].length, 1.0f / 32.0f, 1e-4);
    EXPECT_EQ(path.trackTurns[1].turnAmount, engine::Vector3::zero);
    // The ended turn and the new one are one step.
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(OtherEditorModes, FStretchesATurnByATickAndTheCursorFollowsItsEnd) {
    struct Case {
        const char* name;
        std::vector<TrackTurn> turns;
        float cursor;
        std::vector<K> keys;
        std::vector<float> lengths;
        float cursorAfter;
    };
    const engine::Vector3 left{0, 0, 100};
    // Starts and cursors are in track time, and a tick is 0.5 s. In the third case 0.5 - 0.5 would
    // leave nothing, so the length stops at 0.01. In the fourth, 1.0 + 1.5 would end at 2.5, past
    // the next turn's start at 2.25, so the length stops at 1.25.
    const Case cases[] = {
        {"lengthen", {{left, 1.0f, 1.0f}}, 2.0f, {K::F}, {1.5f}, 2.5f},
        {"shorten", {{left, 1.0f, 1.0f}}, 2.0f, {K::LeftShift, K::F}, {0.5f}, 1.5f},
        {"not below 0.01 s", {{left, 1.0f, 0.5f}}, 1.5f, {K::RightShift, K::F}, {0.01f}, 1.01f},
        {"up to the next turn", {{left, 1.0f, 1.0f}, {left, 2.25f, 1.0f}}, 2.0f, {K::F}, {1.25f, 1.0f}, 2.25f},
        {"delete", {{left, 1.0f, 1.0f}, {left, 4.0f, 1.0f}}, 1.5f, {K::Delete}, {1.0f}, 1.5f},
        {"nothing near the cursor", {{left, 1.0f, 1.0f}}, 3.0f, {K::F}, {1.0f}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditWithData();
        path.trackTurns = c.turns;
        // Converts the table's track times to the section-relative times that the path stores.
        for (TrackTurn& turn : path.trackTurns) turn.startTime -= sectionStart;
        At(c.cursor);
        Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, c.keys);
        ASSERT_EQ(path.trackTurns.size(), c.lengths.size());
        for (std::size_t i = 0; i < c.lengths.size(); ++i) EXPECT_NEAR(path.trackTurns[i].length, c.lengths[i], 1e-4);
        // After a stretch the cursor sits at the turn's new end, for example 1.0 + 1.5 = 2.5, so
        // repeated presses keep finding the same turn. Deleting, or finding no turn, leaves it in
        // place.
        EXPECT_NEAR(Cursor(), c.cursorAfter, 1e-4);
    }
}

TEST_F(OtherEditorModes, EachFramesTurnEditIsOneUndoStepAndADisabledSectionIsLeftAlone) {
    EditWithData();
    At(3.0f);
    // Three frames give three steps: the turn is created at 0, then raised to 20 and to 40. The
    // undos below walk back through the same values until no turn is left.
    Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {K::W}, 3);
    ASSERT_EQ(UndoSteps(), 3u);
    ASSERT_NEAR(path.trackTurns.at(0).turnAmount.x, 40.0f, 0.01);
    UndoAndReload();
    EXPECT_NEAR(path.trackTurns.at(0).turnAmount.x, 20.0f, 0.01);
    UndoAndReload();
    EXPECT_EQ(path.trackTurns.at(0).turnAmount, engine::Vector3::zero);
    UndoAndReload();
    EXPECT_TRUE(path.trackTurns.empty());

    // A tutorial's section allows no path edits, so neither starting, stretching nor deleting a
    // turn may change the path.
    EditWithData({}, true);
    At(3.0f);
    Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {K::W}, 3);
    // The turn is put in directly, since W cannot make one here and F and Delete need something to
    // act on.
    path.trackTurns = {{{}, 1.0f, 1.0f}};
    At(2.0f);
    Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {K::F});
    Hold(&TrackEditorGUI::HandleTrackTurnEditorInput, {K::Delete});
    EXPECT_EQ(path.trackTurns.size(), 1u);
    EXPECT_FLOAT_EQ(path.trackTurns[0].length, 1.0f);
    // EditWithData cleared the history, so a refused edit must not even open an undo step.
    EXPECT_EQ(UndoSteps(), 0u);
}

// ---- Fever time ----

TEST_F(OtherEditorModes, EAddsASettingOfTheCurrentTypeOnlyWhereThatTypeHasNone) {
    EditWithData();
    // The Spark covers 1.0 to 2.0 and the Burst starts at 8.0, so a cursor at 1.5 is inside a
    // setting of one type and clear of the other.
    fever.feverTimeSettings = {{FeverTimeEffectType::Spark, 1.0f - sectionStart, 1.0f},
                               {FeverTimeEffectType::Burst, 8.0f - sectionStart, 0.3f}};
    // Returns the settings in stored order with their starts in track time, so the comparisons
    // below check the sort order as well.
    const auto types = [this] {
        std::vector<std::pair<FeverTimeEffectType, float>> seen;
        for (const FeverTimeSetting& s : fever.feverTimeSettings) seen.push_back({s.effectType, s.startTime + sectionStart});
        return seen;
    };
    using T = FeverTimeEffectType;
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::Alpha2});
    ASSERT_EQ(editor->currentFeverTimeEffectType, T::Spark);
    At(1.5f);
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::E});
    // 1.5 lies inside the existing Spark, so a second one is refused, and no undo step is left
    // behind.
    EXPECT_EQ(fever.feverTimeSettings.size(), 2u);
    EXPECT_EQ(UndoSteps(), 0u);

    // Key 1 makes Burst the current type. Settings of different types may overlap, so the same
    // cursor position now takes one.
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::Alpha1});
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::E});
    using Seen = std::vector<std::pair<T, float>>;
    EXPECT_EQ(types(), (Seen{{T::Spark, 1.0f}, {T::Burst, 1.5f}, {T::Burst, 8.0f}}));
    // A new Burst gets 0.3 s.
    EXPECT_NEAR(fever.feverTimeSettings[1].length, 0.3f, 1e-5);

    // A Spark lasts two beats while paused, a sixteenth of a beat while playing.
    editor->currentFeverTimeEffectType = T::Spark;
    At(4.0f);
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::E});
    PlayFrom(6.0f);
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::E});
    EXPECT_EQ(types(), (Seen{{T::Spark, 1.0f}, {T::Burst, 1.5f}, {T::Spark, 4.0f}, {T::Spark, 6.0f}, {T::Burst, 8.0f}}));
    // Two beats of 0.5 s while paused.
    EXPECT_NEAR(fever.feverTimeSettings[2].length, 1.0f, 1e-5);
    // 0.5 / 16 while playing, the same short start that a turn gets.
    EXPECT_NEAR(fever.feverTimeSettings[3].length, 0.03125f, 1e-5);
}

TEST_F(OtherEditorModes, FAndDeleteEditOnlyASettingOfTheCurrentType) {
    EditWithData();
    fever.feverTimeSettings = {{FeverTimeEffectType::Spark, 1.0f - sectionStart, 1.0f}};
    // The cursor is at the end of the Spark, where F and Delete would reach it if the types
    // matched.
    At(2.0f);
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::F});  // Burst is current
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::Delete});
    EXPECT_EQ(fever.feverTimeSettings.size(), 1u);
    editor->currentFeverTimeEffectType = FeverTimeEffectType::Spark;
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::F});
    // One tick of 0.5 s is added, and the cursor moves to the new end at 1.0 + 1.5 = 2.5.
    EXPECT_NEAR(fever.feverTimeSettings.at(0).length, 1.5f, 1e-5);
    EXPECT_NEAR(Cursor(), 2.5f, 1e-5);
    UndoAndReload();
    EXPECT_NEAR(fever.feverTimeSettings.at(0).length, 1.0f, 1e-5);
    Hold(&TrackEditorGUI::HandleFeverTimeEditorInput, {K::Delete});
    EXPECT_TRUE(fever.feverTimeSettings.empty());
}

// ---- Ground looks ----

TEST_F(OtherEditorModes, TheFirstGroundLookKeepsItsTimeButItsNameCyclesAndItCanBeDeleted) {
    overTime.settingsOverTime = {{0.0f, 0.0f, "dawn"}, {4.0f, 0.0f, "noon"}};
    EditWithData();
    At(1.0f);
    // Ctrl with an arrow moves a look, and Alt with an arrow changes its transition. The first
    // look is fixed at time 0 without a transition, so both are refused and no undo step is made.
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::LeftControl, K::UpArrow});
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::LeftAlt, K::RightArrow});
    EXPECT_EQ(overTime.settingsOverTime[0].time, 0.0f);
    EXPECT_EQ(overTime.settingsOverTime[0].transitionLength, 0.0f);
    EXPECT_EQ(UndoSteps(), 0u);
    // The order is dawn, noon, dusk, and it wraps both ways: left from dawn gives dusk, and right
    // from dusk gives dawn again.
    const struct {
        K key;
        const char* name;
    } steps[] = {{K::RightArrow, "noon"}, {K::LeftArrow, "dawn"}, {K::LeftArrow, "dusk"}, {K::RightArrow, "dawn"}};
    for (const auto& step : steps) {
        Hold(&TrackEditorGUI::HandleVisualEditorInput, {step.key});
        EXPECT_EQ(overTime.settingsOverTime[0].name, step.name);
    }
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::Delete});
    ASSERT_EQ(overTime.settingsOverTime.size(), 1u);
    // The look that was second, at 4.0, has become the first.
    EXPECT_EQ(overTime.settingsOverTime[0].name, "noon");
    // Four renames and one deletion; the two refused edits at the top add nothing.
    EXPECT_EQ(UndoSteps(), 5u);
}

TEST_F(OtherEditorModes, ALaterGroundLookMovesAndStretchesByEighthsOfATick) {
    struct Case {
        const char* name;
        std::vector<K> keys;
        float time;
        float transition;
        float cursor;
    };
    // A plain press is an eighth of the 0.5 s tick, 0.0625 s. Adding Alt to a move, or Shift to a
    // stretch, makes it a whole tick. In the last case 0.25 - 0.5 is below zero, so the transition
    // ends at 0.
    const Case cases[] = {
        {"later", {K::LeftControl, K::UpArrow}, 4.0625f, 0.25f, 4.0625f},
        {"earlier by a tick", {K::RightControl, K::LeftAlt, K::DownArrow}, 3.5f, 0.25f, 3.5f},
        {"longer transition", {K::LeftAlt, K::RightArrow}, 4.0f, 0.3125f, 4.1f},
        {"a tick shorter, not below 0", {K::LeftAlt, K::LeftShift, K::LeftArrow}, 4.0f, 0.0f, 4.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overTime.settingsOverTime = {{0.0f, 0.0f, "dawn"}, {4.0f, 0.25f, "noon"}};
        EditWithData();
        // 4.1 is inside the second look's transition, from 4.0 to 4.25, so that look is the
        // current one.
        At(4.1f);
        Hold(&TrackEditorGUI::HandleVisualEditorInput, c.keys);
        ASSERT_EQ(overTime.settingsOverTime.size(), 2u);
        EXPECT_NEAR(overTime.settingsOverTime[1].time, c.time, 1e-5);
        EXPECT_NEAR(overTime.settingsOverTime[1].transitionLength, c.transition, 1e-5);
        // A moved look takes the cursor to its new time; a changed transition leaves the cursor at
        // 4.1.
        EXPECT_NEAR(Cursor(), c.cursor, 1e-5);
        EXPECT_EQ(UndoSteps(), 1u);
    }
}

TEST_F(OtherEditorModes, CtrlRightAwayFromTheCurrentLookInsertsTheNextLookAQuarterTickBeforeTheCursor) {
    overTime.settingsOverTime = {{0.0f, 0.0f, "dawn"}, {4.0f, 0.5f, "noon"}, {9.0f, 0.0f, "dawn"}};
    EditWithData();
    // The cursor is well past the second look at 4.0 and before the third at 9.0, so the new one
    // goes between them.
    At(6.0f);
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::LeftControl, K::RightArrow});
    ASSERT_EQ(overTime.settingsOverTime.size(), 4u);
    const NamedSetting& inserted = overTime.settingsOverTime[2];
    // A quarter of the 0.5 s tick is 0.125: the look starts at 5.875 and its transition is
    // complete exactly at the cursor, 6.0.
    EXPECT_NEAR(inserted.time, 5.875f, 1e-5);
    EXPECT_NEAR(inserted.transitionLength, 0.125f, 1e-5);
    // The name is the one after noon, the look current at the cursor, and that look keeps its own
    // name.
    EXPECT_EQ(inserted.name, "dusk");
    EXPECT_EQ(overTime.settingsOverTime[1].name, "noon");
    // Inside the current look's transition it starts once that has ended.
    At(4.2f);
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::LeftControl, K::RightArrow});
    ASSERT_EQ(overTime.settingsOverTime.size(), 5u);
    // 4.2 - 0.125 would start at 4.075, inside noon's transition from 4.0 to 4.5, so the start is
    // pushed to 4.5.
    EXPECT_NEAR(overTime.settingsOverTime[2].time, 4.5f, 1e-5);
    // On the current look's time it is renamed instead.
    At(4.0f);
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::LeftControl, K::LeftArrow});
    EXPECT_EQ(overTime.settingsOverTime.size(), 5u);
    EXPECT_EQ(overTime.settingsOverTime[1].name, "dawn");
    // Three undos take back the rename and the two insertions, leaving the three looks of the
    // start.
    UndoAndReload();
    UndoAndReload();
    UndoAndReload();
    EXPECT_EQ(overTime.settingsOverTime.size(), 3u);
}

TEST_F(OtherEditorModes, WithoutLoadedLooksOrAGroundScheduleNothingChanges) {
    overTime.settingsOverTime = {{0.0f, 0.0f, "dawn"}};
    // Removed before EditWithData, whose load attempt then finds no looks under that name. Without
    // them neither cycling nor deleting may touch the schedule.
    file->objects.erase("looks");
    EditWithData();
    At(1.0f);
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::RightArrow});
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::Delete});
    EXPECT_EQ(overTime.settingsOverTime.size(), 1u);
    EXPECT_EQ(overTime.settingsOverTime[0].name, "dawn");
    // An empty schedule gets its one default entry.
    file->objects["looks"] = &looks;
    overTime.settingsOverTime.clear();
    EditWithData();
    At(1.0f);
    Hold(&TrackEditorGUI::HandleVisualEditorInput, {K::RightArrow});
    ASSERT_EQ(overTime.settingsOverTime.size(), 1u);
    // The key press acts on the default entry within the same call: it already shows the second
    // look, noon.
    EXPECT_EQ(overTime.settingsOverTime[0].name, "noon");
}

// ---- Clip sections ----

TEST_F(OtherEditorModes, ClipSectionCommandsChangeTheSectionUnderTheCursorOneUndoStepEach) {
    using Entries = std::vector<TrackData::ClipData>;
    // Two sections of ten bars, 20 s each at 2 s a bar. The cursor at 5.0 is in the first, and the
    // note at 25.0 belongs to the second.
    const Entries two = {chart_testing::Entry(0, 10), chart_testing::Entry(10, 20)};
    EditWithData({MakeNote(3.0f), MakeNote(25.0f)}, false, two);
    At(5.0f);
    const Entries before = record->clipData;
    // Adding and removing a bar in one frame cancel out in the data, but the frame still counts as
    // an edit and leaves one undo step.
    Hold(&TrackEditorGUI::HandleClipSectionEditorInput, {}, 1,
         {Cmd::AddBarToBeginningOfClipSection, Cmd::RemoveBarFromBeginningOfClipSection});
    EXPECT_EQ(record->clipData, before);
    EXPECT_EQ(UndoSteps(), 1u);

    Hold(&TrackEditorGUI::HandleClipSectionEditorInput, {}, 1, {Cmd::AddBarToEndOfClipSection});
    EXPECT_EQ(record->clipData[0].endBar, 11);
    // The extra bar lengthens the first section by 2 s, so the second starts later and its note
    // moves from 25 to 27. The note at 3.0 lies before the change and stays.
    EXPECT_EQ(Times(), (std::vector<float>{3.0f, 27.0f}));
    EXPECT_EQ(UndoSteps(), 2u);

    Hold(&TrackEditorGUI::HandleClipSectionEditorInput, {}, 1,
         {Cmd::IncreaseBeginningClipSectionFade, Cmd::IncreaseEndClipSectionFade});
    EXPECT_NEAR(record->clipData[0].transitionInValue, 0.1f, 1e-6);
    EXPECT_NEAR(record->clipData[0].transitionOutValue, 0.1f, 1e-6);
    // The end fade goes up and down by 0.1 in the same frame and stays at 0.1, while the beginning
    // fade returns to 0.
    Hold(&TrackEditorGUI::HandleClipSectionEditorInput, {}, 1,
         {Cmd::IncreaseEndClipSectionFade, Cmd::DecreaseEndClipSectionFade, Cmd::DecreaseBeginningClipSectionFade});
    EXPECT_NEAR(record->clipData[0].transitionInValue, 0.0f, 1e-6);
    EXPECT_NEAR(record->clipData[0].transitionOutValue, 0.1f, 1e-6);
    Hold(&TrackEditorGUI::HandleClipSectionEditorInput, {}, 1, {Cmd::ChangeBeginningClipSectionFadeType});
    // Changing the fade type at the beginning must not carry over to the end.
    EXPECT_NE(record->clipData[0].transitionIn, before[0].transitionIn);
    EXPECT_EQ(record->clipData[0].transitionOut, before[0].transitionOut);
    // Five frames with commands make five steps, however many commands each frame held.
    EXPECT_EQ(UndoSteps(), 5u);
    EXPECT_EQ(record->clipData[1], before[1]);
}

TEST_F(OtherEditorModes, InsertingAClipSectionRepeatsTheBarAtTheNearestBarLine) {
    EditWithData({MakeNote(3.0f), MakeNote(9.0f)});
    // 7.2 s is bar 3.6, and the nearest bar line is 4, at 8.0 s.
    At(7.2f);  // bar 3.6
    Hold(&TrackEditorGUI::HandleClipSectionEditorInput, {}, 1, {Cmd::InsertClipSection});
    // The single section 0 to 30 becomes 0 to 4, 4 to 5 and 4 to 30, so bar 4 is played twice.
    ASSERT_EQ(record->clipData.size(), 3u);
    EXPECT_EQ(record->clipData[0].endBar, 4);
    EXPECT_EQ(record->clipData[1].startBar, 4);
    EXPECT_EQ(record->clipData[1].endBar, 5);
    EXPECT_EQ(record->clipData[2].startBar, 4);
    // The note at 9.0 is in bar 4 and moves 2 s later with the rest of the song. The repeated bar
    // in front of it gets no copy of the note.
    EXPECT_EQ(Times(), (std::vector<float>{3.0f, 11.0f}));
    EXPECT_EQ(UndoSteps(), 1u);
}

// ---- Tapping the tempo ----

TEST(BPMTapping, TheMeanIntervalAndItsTempo) {
    struct Case {
        std::vector<double> taps;
        double beatLength;
        double bpm;
        double lastBpm;
    };
    // With fewer than two taps there is no interval, so everything is 0. In the fifth case the
    // mean is 1.1 / 2 = 0.55 s, about 109.09 BPM, while the last gap alone is 0.6 s, 100 BPM. Taps
    // that run backwards keep their negative mean, but both tempos are 0.
    const Case cases[] = {
        {{}, 0.0, 0.0, 0.0},
        {{3.0}, 0.0, 0.0, 0.0},
        {{0.0, 0.5}, 0.5, 120.0, 120.0},
        {{0.0, 0.5, 1.0, 1.5}, 0.5, 120.0, 120.0},
        {{0.0, 0.5, 1.1}, 0.55, 109.0909090909, 100.0},
        {{2.0, 1.5, 1.0}, -0.5, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.taps));
        BPMTapper tapper;
        for (double time : c.taps) tapper.Tap(time);
        EXPECT_NEAR(tapper.AverageBeatLength(), c.beatLength, 1e-9);
        EXPECT_NEAR(tapper.AverageBPM(), c.bpm, 1e-6);
        EXPECT_NEAR(tapper.LastTapBPM(), c.lastBpm, 1e-9);
    }
}

TEST(BPMTapping, TheMeanIsComputedOncePerChangeAndClearForgetsTheTaps) {
    BPMTapper tapper;
    tapper.Tap(0.0);
    tapper.Tap(0.5);
    EXPECT_DOUBLE_EQ(tapper.AverageBPM(), 120.0);
    EXPECT_DOUBLE_EQ(tapper.AverageBPM(), 120.0);
    // The second read is served from the stored mean, so the counter stays at 1.
    EXPECT_EQ(tapper.recalculations(), 1);
    tapper.Clear();
    EXPECT_EQ(tapper.AverageBPM(), 0.0);
    // Clearing marks the mean as out of date, so even the empty result is worked out once more.
    EXPECT_EQ(tapper.recalculations(), 2);
    EXPECT_EQ(tapper.LastBeatLength(), 0.0);
}

TEST_F(OtherEditorModes, TheClipInfoCommandsTapWithTheUnscaledClockAndTapsOutliveTheTrack) {
    EditWithData();
    // Stops the scaled clock, as the editor's pause does. Taps timed with it would all fall on the
    // same moment and give no tempo.
    fakeTime.timeScaleValue = 0.0f;
    Hold(&TrackEditorGUI::HandleClipInfoEditorInput, {}, 1, {Cmd::TapBPM});
    // Read right after Hold, whose closing display frame does not advance the clock, so this is
    // the very time the first tap was given.
    const double first = fakeTime.unscaledTimeValue;
    // The next Hold advances by kFrame before it calls the handler, so that much is left out here
    // and the taps lie exactly 0.5 s apart.
    fakeTime.Advance(0.5f - kFrame);
    Hold(&TrackEditorGUI::HandleClipInfoEditorInput, {}, 1, {Cmd::TapBPM});
    ASSERT_EQ(editor->bpmTapper.taps().size(), 2u);
    EXPECT_DOUBLE_EQ(editor->bpmTapper.taps()[0], first);
    EXPECT_NEAR(editor->bpmTapper.AverageBPM(), 120.0, 1e-3);
    // A new chart: the same taps.
    editor->NewTrackPlaying(&EditWithData({MakeNote(1.0f)}));
    EXPECT_EQ(editor->bpmTapper.taps().size(), 2u);
    // Starting anew drops the taps and does not count as the first tap itself.
    Hold(&TrackEditorGUI::HandleClipInfoEditorInput, {}, 1, {Cmd::StartTappingBPM});
    EXPECT_TRUE(editor->bpmTapper.taps().empty());
}

} // namespace
} // namespace vurn
