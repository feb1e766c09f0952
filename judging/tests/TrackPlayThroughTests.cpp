// A built-in chart played from start to end by the computer player: the
// conductor, the wheel and note judging together, on the virtual clock and
// the silent audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/SceneTest.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/VurnPrePooler.h"
#include "judging/TrackGameplayAdapter.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayChartLoading.h"
#include "play/PlayState.h"
#include "play/ScoreState.h"
#include "play/Track.h"

namespace vurn {
namespace {

using State = Track::TrackGameState;

// A track whose game states the test keeps: the play runs until it asks for
// the results.
class PlayingTrack : public Track {
public:
    // IsInGameState answers from this set and RequestGameState does not change it. The play
    // therefore counts as running even after the results were requested, and the test can read the
    // outcome from requested.
    std::set<TrackGameState> active{State::PlayingTrack, State::PlayingGameRoot, State::PlayRunning};
    std::vector<TrackGameState> requested;
    bool IsInGameState(TrackGameState state) const override { return active.count(state) > 0; }
    void RequestGameState(TrackGameState state) override { requested.push_back(state); }
};

// Tour settings that record the conductor they are told has started.
class RecordingTourSettings : public BuildSettingsTour {
public:
    // The pointer shows which conductor reported its start. The counter shows that a later frame
    // does not report it again.
    ITrack* started = nullptr;
    int starts = 0;
    void OnGameStart(ITrack* trackObject) override {
        started = trackObject;
        ++starts;
    }
    // Nothing is added to the fields of the base, since the two recording members are test state.
    static void DescribeFields(engine::FieldList<RecordingTourSettings>& f) { f.Base<BuildSettingsTour>(); }
};
inline const engine::RegisterType<RecordingTourSettings, BuildSettingsTour> recordingTourSettingsRegistration{
    "vurn::test::RecordingTourSettings"};

class TrackPlayThrough : public engine::testing::SceneTest {
protected:
    // One buffer lasts 480 / 48000 = 0.01 s, so the argument of Frame counts hundredths of a
    // second.
    static constexpr int kRate = 48000;
    static constexpr int kBuffer = 480;

    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        // The rest of the configuration stays as the base fixture has it. BootTuning looks up the
        // running Game and does not create one.
        config.runLoadHooks = true;
        return config;
    }
    // The scene comes first, then the audio device, then the chart loading and gameplay adapters.
    // If the device does not open, the assertion leaves SetUp before the adapters are installed.
    void SetUp() override {
        SceneTest::SetUp();
        engine::AudioConfiguration audio;
        audio.sampleRate = kRate;
        audio.dspBufferSize = kBuffer;
        ASSERT_TRUE(engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), audio));
        PlayChartLoading::Install();
        TrackGameplayAdapter::Install();
    }
    // The handle is released first, while the loading adapter, the scene and the audio device are
    // still there. The adapters go in the reverse order of their installation. The audio device is
    // closed last, so it outlives the objects of the scene.
    void TearDown() override {
        handle.reset();
        TrackGameplayAdapter::Uninstall();
        PlayChartLoading::Uninstall();
        SceneTest::TearDown();
        engine::AudioSettings::Close();
    }

    // The shipped tuning values and wheel templates, once the game has booted.
    bool BootTuning() {
        // Booting happens in three waits of at most 600 frames: for the game to leave its
        // initialising state, for the tuning values to be created, and for the two wheel templates
        // to arrive.
        Game* game = Game::Instance();
        if (!game) return false;
        for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
        // CreateInstance is tried again on each frame until it succeeds, because the values may
        // not be available at once.
        for (int frame = 0; frame < 600 && !GameplayVariables::CreateInstance(); ++frame) Step();
        GameplayVariables* tuning = GameplayVariables::Instance();
        for (int frame = 0; tuning && frame < 600 &&
                            !(tuning->wheelVisualsTemplate.asset() && tuning->wheelWedgeTemplate.asset());
             ++frame)
            Step();
        // Success depends on the tuning values alone. If the templates do not arrive within their
        // 600 frames, the result is still true.
        return tuning != nullptr;
    }

    // One frame of `buffers` audio buffers on the silent device and the engine clock.
    void Frame(int buffers) {
        // The device advances first, then the audio system picks up the new position, and then the
        // engine steps by the same length of time. Keeping both clocks in step matters because the
        // play is judged against the music.
        engine::AudioSettings::nullBackend()->Step(buffers);
        engine::AudioSettings::Update();
        // The cast to double must come before the division: in integers 3 * 480 / 48000 would be
        // 0, where 0.03 s is wanted.
        Step(1, static_cast<double>(buffers) * kBuffer / kRate);
    }

    // The scene's conductor with its main wheel, set up when it wakes.
    PlayingTrack* MakeTrack() {
        engine::GameObject* object = Make("Track");
        // The object stays inactive while it is put together, so that waking, which happens at
        // SetActive(true) below, already sees the main wheel and its container.
        object->SetActive(false);
        PlayingTrack* track = object->AddComponent<PlayingTrack>();
        engine::GameObject* container = Make("Wheel Container", object->transform());
        engine::GameObject* wheelObject = Make("Wheel", container->transform());
        wheel = wheelObject->AddComponent<Wheel>();
        wheel->wheelSpinning = Make("WheelSpinning", wheelObject->transform())->transform();
        track->mainWheel = wheel;
        track->wheelContainer = container->transform();
        object->SetActive(true);
        // Null tells the caller that waking did not make this track the conductor, for instance
        // because another one holds that place.
        return Track::Instance() == track ? track : nullptr;
    }
    // The built-in song's easy chart, loaded.
    bool LoadBuiltInChart() {
        TrackDataSegment segment;
        segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>("common/tracks_b", "Built In Song Track Info");
        segment.trackDataRef = std::make_shared<TrackDataAssetReference>("common/tracks_b", "Built In Song Easy");
        // The chart is a single segment, with nothing in the second argument of the setup. The
        // handle is kept in the fixture so that the test and TearDown can both reach it.
        handle = std::make_shared<PlayableTrackDataHandle>(PlayableTrackDataSetup({segment}, {}));
        handle->LoadIfNeeded();
        // The music decodes on a worker thread, so the wait is real time, not
        // a count of frames (a fast frame loop would run out of them first).
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Loading advances by polling: UpdateHandle moves the handle on, and Frame keeps the
        // engine and audio running meanwhile. The loop also ends at the deadline, so a load that
        // hangs fails the test and does not block it.
        while (handle->State() != HandleState::Loaded && std::chrono::steady_clock::now() < giveUpAt) {
            handle->UpdateHandle();
            Frame(2);
            if (handle->State() != HandleState::Loaded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A handle can finish loading and still carry a critical issue, so both are checked.
        return handle->State() == HandleState::Loaded && !handle->HasAnyCriticalIssue();
    }

    std::shared_ptr<PlayableTrackDataHandle> handle;
    // Null until MakeTrack has run. The wheel belongs to its game object, and this is just a
    // pointer to it.
    Wheel* wheel = nullptr;
};

TEST_F(TrackPlayThrough, TheComputerPlaysABuiltInChartToItsEndWithEveryNoteJudged) {
    ASSERT_TRUE(BootTuning());

    PlayingTrack* track = MakeTrack();
    ASSERT_NE(track, nullptr);
    // This flag stays set, unlike MakeCpuControlledThisFrame, which wears off, so the computer
    // keeps the wheel for the whole chart.
    wheel->wheelState.cpuControlled = true;
    ASSERT_TRUE(LoadBuiltInChart());

    track->SetPlayHandle(handle);
    track->PlayTrack();
    ASSERT_EQ(track->playStates.size(), 1u);
    // A reference into the track's list of play states, so the checks that use it come before
    // StopTrack.
    PlayState& play = *track->playStates.front();
    const PlayableTrackData* chart = play.trackData();
    ASSERT_NE(chart, nullptr);
    // With an empty or tiny chart the checks on judged notes below would pass without proving
    // much.
    ASSERT_GT(chart->NoteCount(), 10);
    EXPECT_EQ(play.wheel.Get(), wheel);
    // The test announces the start itself, since its track merely records state requests and does
    // not act on them.
    track->TrackStartedPlaying();

    const float end = track->ChosenTrackGameplayEndTime();
    ASSERT_GT(end, 10.0f);
    // Frames of 0.03 s until the play completes, with a good margin past its end.
    const int limit = static_cast<int>((end + 10.0f) / 0.03f);
    // The limit keeps a play that does not complete from looping forever. With an end at 60 s it
    // is 70 / 0.03, cut to 2333 frames, or 69.99 s.
    for (int frame = 0; frame < limit && !play.completed; ++frame) Frame(3);

    EXPECT_TRUE(play.completed);
    EXPECT_GE(play.currentTrackTime, end);
    EXPECT_GE(play.health(), 1);
    // The index of the first unfinished note equals the note count once the last note is done
    // with, one past the last valid index.
    EXPECT_EQ(play.FirstNoteNotDoneWith(), chart->NoteCount());
    // Counting the pending states one by one confirms the index check above, which by itself would
    // miss a note that was passed over without being judged.
    int pending = 0;
    for (const NoteState& state : play.noteStates())
        if (state.clearType == NoteClearType::Pending) ++pending;
    EXPECT_EQ(pending, 0);
    EXPECT_GT(play.totalScore(), 0);
    ASSERT_FALSE(track->requested.empty());
    EXPECT_EQ(track->requested.back(), State::SongCompleted);

    track->StopTrack();
    EXPECT_FALSE(track->HasPlayHandle());
}

TEST_F(TrackPlayThrough, SplitScreenGivesEachOfTwoPlayersAWheel) {
    ASSERT_TRUE(BootTuning());
    PlayingTrack* track = MakeTrack();
    ASSERT_NE(track, nullptr);
    // MakeTrack builds a single wheel. The second one is already in the list once the conductor
    // has woken, before a play is set up.
    ASSERT_EQ(track->wheels.size(), 2u);
    Wheel* second = track->wheels[1].Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, wheel);
    ASSERT_TRUE(LoadBuiltInChart());
    // The same loaded handle serves both rounds. It is set again each time because StopTrack takes
    // it away from the track. Going from one player to two also shows that the second wheel is
    // switched on again after having been off.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        // The option is read when the play is set up, so it has to be set before PlayTrack.
        DebugOptions::EnableSplitScreenMultiplayer = split;
        track->SetPlayHandle(handle);
        track->PlayTrack();
        ASSERT_EQ(track->playStates.size(), split ? 2u : 1u);
        EXPECT_EQ(track->playStates[0]->wheel.Get(), wheel);
        if (split) {
            EXPECT_EQ(track->playStates[1]->wheel.Get(), second);
        }
        EXPECT_TRUE(wheel->gameObject()->activeSelf());
        // In single play the second wheel still exists but its object is inactive, which keeps it
        // out of the scene.
        EXPECT_EQ(second->gameObject()->activeSelf(), split);
        // Each wheel on its own layer, which its player's camera draws.
        EXPECT_EQ(track->playStates.back()->particleLayer(),
                  TrackGameplayAdapter::WheelLayer + static_cast<int>(track->playStates.size()) - 1);
        track->StopTrack();
    }
    // The option is static and would otherwise carry over into later tests.
    DebugOptions::EnableSplitScreenMultiplayer = false;
}

TEST_F(TrackPlayThrough, AStartingConductorTellsTheProductSettingsAndPrePoolsItsTemplates) {
    ASSERT_TRUE(BootTuning());
    VurnPrePooler* pooler = nullptr;
    ASSERT_TRUE(Game::TryGetSystem(pooler));
    RecordingTourSettings* recorder = Make("Tour Settings")->AddComponent<RecordingTourSettings>();
    // The settings in place before the test are remembered so that they can be put back at the
    // end.
    BuildSettingsTour* installed = BuildSettingsTour::Instance();
    engine::ProcessInstance<BuildSettingsTour>::Install(recorder);
    // Checks that the product settings resolve to the recorder. Otherwise the counts below would
    // say nothing about the conductor.
    ASSERT_EQ(BuildSettingsAsset::SkuSettings(), recorder);

    engine::GameObject* spinTarget = Make("Spin Target");
    spinTarget->SetActive(false);
    PlayingTrack* track = MakeTrack();
    ASSERT_NE(track, nullptr);
    // The template is assigned after the track woke but before its first frame. Finding it in the
    // pool later shows that pooling, too, happens at the start and not on waking.
    track->spinEffectTargetAnimationTemplate = spinTarget;
    EXPECT_EQ(recorder->starts, 0) << "told when it starts, not when it wakes";
    Frame(2);
    EXPECT_EQ(recorder->started, track);
    EXPECT_EQ(recorder->starts, 1);
    EXPECT_NE(pooler->FindPoolable(spinTarget), nullptr);
    // Further frames must not report the start a second time.
    Frame(2);
    EXPECT_EQ(recorder->starts, 1);

    // The recorder is a component of this test's scene and goes away with it, so the process-wide
    // instance must not keep pointing to it.
    if (installed) engine::ProcessInstance<BuildSettingsTour>::Install(installed);
    else engine::ProcessInstance<BuildSettingsTour>::Clear();
}

} // namespace
} // namespace vurn
