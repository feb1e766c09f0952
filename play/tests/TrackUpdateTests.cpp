// The conductor's frame: the track time it picks, judging, failure and completion.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/tests/ScoreTestSupport.h"
#include "play/ITrackEditor.h"
#include "play/ITrackRenderer.h"
#include "play/tests/TrackConductorTestSupport.h"

namespace vurn {
namespace {

using State = Track::TrackGameState;
using Context = Track::MusicContext;
using testing::MakeNote;

// Records the first clip of every one-shot played.
struct RecordingSounds : ISoundEffectPlayer, ISoundEffectPlayerMaker {
    // The list is a function-local static, shared by every recorder and kept between tests, so a
    // test clears it before the frame whose sounds it counts.
    static std::vector<std::string>& Played() {
        static std::vector<std::string> played;
        return played;
    }
    engine::AudioSource* PlayOneShot(const SoundEffect& effect, float) override {
        // An effect without clips still adds an entry, so the list's size is the number of
        // one-shots; front() on an empty vector would be undefined.
        Played().push_back(effect.clips.empty() ? "" : effect.clips.front());
        return nullptr;
    }
    // The recorder is its own maker, so the player it hands out lives only as long as the
    // installed maker does.
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return this; }
};

// Each test starts a play, sets the state, time or judging rule by hand, runs single frames with
// Step and reads the result from the track or a fake.
class TrackUpdate : public testing::TrackConductorTest {
protected:
    // A started play of a 60 s song in the running play state.
    void Start(TrackType type = TrackType::Song) {
        HoldSong({MakeNote(4.0f, 1), MakeNote(8.0f, 2)}, type);
        track->PlayTrack();
        // The states are written directly after PlayTrack, so a test can replace the whole set
        // later without going through any transition.
        track->active = {State::PlayingTrack, State::PlayingGameRoot, State::PlayRunning};
        track->TrackStartedPlaying();
    }
    PlayState& first() { return *track->playStates.front(); }
};

// The state alone is not enough for judging: PlayingTrack is active in the first frame, yet the
// count stays 0 until TrackStartedPlaying has been called. The frame at time scale 0 then leaves
// it at 1.
TEST_F(TrackUpdate, NothingIsJudgedUntilTheMusicStartsNorWhileTheTimeScaleIsZero) {
    HoldSong({MakeNote(4.0f, 1)});
    track->PlayTrack();
    track->active = {State::PlayingTrack};
    Step();
    EXPECT_EQ(gameplay.judged, 0);
    track->TrackStartedPlaying();
    Step();
    EXPECT_EQ(gameplay.judged, 1);
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(gameplay.judged, 1);
}

TEST_F(TrackUpdate, TheDrawnBeatAndBarAreThoseOfTheFirstChartAtTheDrawnTimeAndZeroWithoutAChart) {
    EXPECT_EQ(track->currentRenderingTrackBeatTime(), 0.0f);
    EXPECT_EQ(track->currentRenderingTrackBarTime(), 0.0f);
    Start();
    // With the game music stopped, the time written on the next line is the one drawn, so the
    // expected values can be computed for exactly 4 s.
    track->StopAllClipsForContext(Context::Game);
    track->currentAudioTrackTime = 4.0f;
    // As the framework reads it.
    const ITrack* seen = track.get();
    EXPECT_FLOAT_EQ(seen->currentRenderingTrackTime(), 4.0f);
    const PlayableTrackData* chart = track->FirstChart();
    ASSERT_NE(chart, nullptr);
    // A bar holds several beats, so at a time after 0 the beat count must be the larger; this
    // would catch the two being swapped.
    EXPECT_GT(chart->GetBeatAtTime(4.0f), chart->GetBarAtTime(4.0f));
    EXPECT_GT(chart->GetBarAtTime(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(seen->currentRenderingTrackBeatTime(), chart->GetBeatAtTime(4.0f));
    EXPECT_FLOAT_EQ(seen->currentRenderingTrackBarTime(), chart->GetBarAtTime(4.0f));
}

TEST_F(TrackUpdate, TheBeatAndBarTogetherAreTheOnesAskedApartUnderEveryTimeSignature) {
    // Both start at -1 so that the zeros expected without a chart must have been written by the
    // call.
    float beat = -1.0f, bar = -1.0f;
    track->currentRenderingTrackBeatAndBarTime(beat, bar);
    EXPECT_EQ(beat, 0.0f);
    EXPECT_EQ(bar, 0.0f);
    // 4/4, then 3/4 from tick 16 and 7/8 from tick 40.
    clip.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 4, 4}, ClipInfo::TimeSignatureMarker{16, 3, 4},
                                 ClipInfo::TimeSignatureMarker{40, 7, 8}};
    Start();
    track->StopAllClipsForContext(Context::Game);
    const PlayableTrackData* chart = track->FirstChart();
    ASSERT_NE(chart, nullptr);
    // With fewer than three segments the times below would not cover all the signatures, and the
    // test would pass without proving much.
    ASSERT_GE(chart->TimeSignatureSegments().size(), 3u);
    const ITrack* seen = track.get();
    // Before the first beat, on and between segment starts, past the music's end.
    for (float t : {-3.0f, 0.0f, 0.25f, 7.99f, 8.0f, 8.01f, 13.0f, 19.5f, 20.0f, 33.3f, 59.9f, 75.0f}) {
        track->currentAudioTrackTime = t;
        seen->currentRenderingTrackBeatAndBarTime(beat, bar);
        // The comparison is exact, not within a tolerance: asking for both at once must give the
        // very same floats as asking for each.
        EXPECT_EQ(beat, seen->currentRenderingTrackBeatTime()) << t;
        EXPECT_EQ(bar, seen->currentRenderingTrackBarTime()) << t;
        EXPECT_EQ(bar, chart->GetBarAtTime(t)) << t;
    }
}

TEST_F(TrackUpdate, ATweakSettingsPlayLoopsBackToZeroEveryTime) {
    Start(TrackType::TweakSettings);
    const float end = track->ChosenTrackGameplayEndTime();
    // The music restarts 0.01 s before the end, so past 0.99 s here; a time below 0.5 s afterwards
    // can only come from the jump back to the start.
    ASSERT_GT(end, 1.0f);
    // The second round shows that the loop is not used up by the first one.
    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE(loop);
        track->RestartGameMusic(end - 0.01, true, false);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_LT(track->GetCurrentTrackTime(0, Context::Game), 0.5);
        EXPECT_LT(track->currentAudioTrackTime, 0.5f);
    }
}

TEST_F(TrackUpdate, BehindTheContinueMenuTimeMovesOnlyWithGameOrRewindMusicAtItsPitch) {
    Start();
    // A few frames of running music first, so the time held below is one the play really reached.
    for (int i = 0; i < 5; ++i) Step();
    track->StopAllClipsForContext(Context::Game);
    // The continue menu shows inside the running play.
    track->active = {State::ContinueMenu, State::PlayRunning, State::PlayingGameRoot};
    const float stopped = track->currentAudioTrackTime;
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FLOAT_EQ(track->currentAudioTrackTime, stopped);

    // Music playing again at half speed moves time at half speed.
    track->basePitch(0.5);
    track->RestartGameMusic(stopped, true, false);
    ASSERT_FALSE(track->InUseMusicContainers().empty());
    // The time is put back after the restart, so the step below is measured from a known value.
    track->currentAudioTrackTime = stopped;
    Step(2);
    // One 0.02 s frame at pitch 0.5 moves the time by 0.01 s.
    EXPECT_NEAR(track->currentAudioTrackTime, stopped + 0.02f * 0.5f, 1e-4f);
}

TEST_F(TrackUpdate, TheEditorsTimeEasesTowardsThePreviousWhileItsMusicIsStopped) {
    Start();
    track->StopAllClipsForContext(Context::Game);
    track->active = {State::EditingTrack, State::PlayRunning};
    track->currentAudioTrackTime = 10.0f;
    // Read before the frame, because the expected value blends this music time with the 10 s set
    // above.
    const float music = static_cast<float>(track->GetCurrentTrackTime(0, Context::Game));
    Step();
    // The new time keeps 70% of the distance from the music to the previous time: with the music
    // at 0 s, 10 s would become 7 s.
    EXPECT_NEAR(track->currentAudioTrackTime, music + (10.0f - music) * 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(track->previousAudioTrackTime, 10.0f);
}

// Counts the conductor's calls of the editor.
struct CountingEditor : ITrackEditor {
    int setups = 0, newTracks = 0, starts = 0, stops = 0, dsps = 0, updates = 0, renderings = 0;
    double lastDsp = -1;
    void Setup() override { ++setups; }
    void NewTrackPlaying(const PlayableTrackData*) override { ++newTracks; }
    void StartEditing() override { ++starts; }
    void StopEditing() override { ++stops; }
    void UpdateDSP(double smoothed, double) override {
        ++dsps;
        lastDsp = smoothed;
    }
    void UpdateEditor() override { ++updates; }
    void UpdateRendering() override { ++renderings; }
};

TEST_F(TrackUpdate, TheEditorUpdatesOnlyInAPlayOpenedForEditingAndRendersWheneverAChartPlays) {
    for (const bool editMode : {false, true}) {
        SCOPED_TRACE(editMode);
        CountingEditor editor;
        // The editor is a local of this loop round and InstallSelf is given its bare address, so
        // it has to be removed again before the round ends.
        engine::ProcessInstance<ITrackEditor>::InstallSelf(&editor);
        setup.setupParameters.editMode = editMode;
        Start();
        EXPECT_EQ(editor.newTracks, 1);
        Step();
        Step();
        // Two frames give two updates in edit mode and none otherwise, while rendering and the DSP
        // clock are fed in both modes.
        EXPECT_EQ(editor.updates, editMode ? 2 : 0);
        EXPECT_GE(editor.renderings, 2);
        EXPECT_GE(editor.dsps, 2);
        EXPECT_DOUBLE_EQ(editor.lastDsp, track->clock().SmoothedDspTime);
        track->OnEditingTrackBecameActive();
        track->OnEditingTrackBecameInactive();
        EXPECT_EQ(editor.starts, 1);
        EXPECT_EQ(editor.stops, 1);
        // Going out of editing grants the player a time of invincibility, whether or not the play
        // was opened in edit mode.
        EXPECT_FLOAT_EQ(track->debugState.invincibilityTimeLeft, DebugOptions::InvincibilityDurationAfterUsingEditor);
        engine::ProcessInstance<ITrackEditor>::Remove(&editor);
    }
}

TEST_F(TrackUpdate, TheEditorsDebugVolumeScalesTheGameMusicOnlyWhileApplied) {
    Start();
    Step();
    ASSERT_FALSE(track->InUseMusicContainers().empty());
    // Taken after one frame, as the reference for both checks below.
    const float full = track->InUseMusicContainers().front()->source.Get()->volume();
    track->debugState.debugVolumeMultiplier = 0.6f;
    Step();
    // The multiplier of 0.6 has no effect by itself; applyDebugVolume must be set as well.
    EXPECT_FLOAT_EQ(track->InUseMusicContainers().front()->source.Get()->volume(), full);
    track->debugState.applyDebugVolume = true;
    Step();
    EXPECT_NEAR(track->InUseMusicContainers().front()->source.Get()->volume(), full * 0.6f, 1e-5f);
}

// The two rounds differ only in health, 0 against 1, so the result depends on that value alone and
// 1 is already enough.
TEST_F(TrackUpdate, APlayCompletesAtTheGameplayEndOnlyWithHealthLeft) {
    for (const int health : {0, 1}) {
        SCOPED_TRACE(health);
        Start();
        // The override stands for a time past the end; no failure is decided under it.
        track->restartTrackContinueTimeOverride = track->ChosenTrackGameplayEndTime() + 1.0;
        first().health(health);
        // The rule writes the same health again while the frame is judged, so that is the health
        // completion is decided on.
        gameplay.rule = [health](PlayState& playState) { playState.health(health); };
        Step();
        EXPECT_EQ(first().completed, health > 0);
        // The override is taken back and the track stopped, so the second round starts a new play
        // without the first one's time.
        track->restartTrackContinueTimeOverride = -1;
        track->StopTrack();
    }
}

// Jumping two buckets in one frame must be reported as one change to the final multiplier, not as
// one per bucket passed.
TEST_F(TrackUpdate, AMultiplierRiseOfTwoStepsGivesOneFeedbackOfTheNewMultiplier) {
    testing::ScopedMultiplierRanges ranges({{4, 1}, {4, 1}, {4, 2}});
    engine::GameObject* owner = engine::GameObject::CreateDetached("Sound Effect Assets");
    SoundEffectAssets* sounds = owner->AddComponent<SoundEffectAssets>();
    for (const char* name : {"x1", "x2", "x3", "x4", "x5"})
        sounds->multiplierIncreaseSounds.push_back(SoundEffect{0.0f, "", {name}});
    SoundEffectAssets::SetInstance(sounds);
    auto recording = std::make_shared<RecordingSounds>();
    engine::ProcessInstance<ISoundEffectPlayerMaker>::Install(recording);
    DebugOptions::AllowMultiplierSounds = true;
    Start();
    Step();
    struct Feedback : ITrackRenderer {
        std::vector<std::pair<int, bool>> shown;
        void MultiplierFeedback(PlayState&, int multiplier, bool rose) override {
            shown.emplace_back(multiplier, rose);
        }
    };
    // The reference points into the fake, which the fixture's seams own, so it stays valid until
    // they are removed.
    const std::vector<std::pair<int, bool>>& feedback = seams.Install<ITrackRenderer, Feedback>().shown;
    const int before = first().multiplier();
    // Drops whatever was recorded up to here, so only the sounds of the rise are compared.
    RecordingSounds::Played().clear();
    gameplay.rule = [](PlayState& playState) {
        // Score and combo stay as they are; only the bucket goes up by two.
        playState.ResumeScoreAt(playState.totalScore(), playState.combo(), playState.multiplierBucket() + 2,
                                playState.multiplierCombo());
    };
    Step();
    // Without this the rule would raise the bucket by two again in the next frame, and the check
    // that no second feedback comes would fail.
    gameplay.rule = nullptr;
    // The flag is static, so it is switched off here rather than left on for the tests that
    // follow.
    DebugOptions::AllowMultiplierSounds = false;
    engine::ProcessInstance<ISoundEffectPlayerMaker>::Clear();
    // The sound whose index is the new multiplier, once.
    EXPECT_EQ(RecordingSounds::Played(), std::vector<std::string>{"x" + std::to_string(first().multiplier() + 1)});
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0], std::make_pair(first().multiplier(), true));
    EXPECT_EQ(first().multiplier(), before + 2);
    Step();
    EXPECT_EQ(feedback.size(), 1u);
    gameplay.rule = [](PlayState& playState) {
        // Back to bucket 0: a fall gives feedback too, with the new multiplier 1 and the rose flag
        // false.
        playState.ResumeScoreAt(playState.totalScore(), playState.combo(), 0, playState.multiplierCombo());
    };
    Step();
    ASSERT_EQ(feedback.size(), 2u);
    EXPECT_EQ(feedback[1], std::make_pair(1, false));
}

} // namespace
} // namespace vurn
