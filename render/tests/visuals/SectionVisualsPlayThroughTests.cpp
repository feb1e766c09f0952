// A chart with every section kind played to its end by the computer player, with the renderer's
// section visuals and timing feedback running: nothing they made is left active.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/TrackData.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/game/Game.h"
#include "judging/TrackGameplayAdapter.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayChartLoading.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/particles/ParticleReferences.h"
#include "render/particles/ParticlesPool.h"
#include "render/track/TrackRenderer.h"
#include "render/visuals/NoteVisualState.h"

namespace vurn::rendertest {
namespace {

using State = Track::TrackGameState;

// Plays a chart to its end under computer control, with sound and game time moved by hand, and
// checks that every kind of section showed a visual and that none stayed behind. The track
// subclass answers state queries from a fixed set, so the play runs without the game's own state
// changes. The test boots the game and its tuning, builds a track with a wheel and a particle
// pool, loads the altered chart and only then starts the play. Frame moves the audio and the
// engine on together; Until repeats it while something loads.
class PlayingTrack : public Track {
public:
    // The states the track is told it is in. RequestGameState does nothing, so a request made
    // during the play cannot change them.
    std::set<TrackGameState> active{State::PlayingTrack, State::PlayingGameRoot, State::PlayRunning};
    bool IsInGameState(TrackGameState state) const override { return active.count(state) > 0; }
    void RequestGameState(TrackGameState /*state*/) override {}
};

// The casts fit the values into the note's narrow fields; column is signed, so it can be negative.
Note At(float time, int type, int column = 0, int color = 0) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.column = static_cast<std::int8_t>(column);
    note.colorIndex = static_cast<std::uint8_t>(color);
    return note;
}

class SectionVisualsPlayThrough : public engine::testing::SceneTest {
protected:
    // With 480 samples a buffer this makes 100 buffers a second, 10 ms each.
    static constexpr int kRate = 48000;
    static constexpr int kBuffer = 480;

    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        // BootTuning relies on this: it expects to find a Game that no code here creates.
        config.runLoadHooks = true;
        return config;
    }
    void SetUp() override {
        SceneTest::SetUp();
        engine::AudioConfiguration audio;
        audio.sampleRate = kRate;
        audio.dspBufferSize = kBuffer;
        // Sound is opened before the chart loading and the gameplay adapter are installed, and
        // closed last in TearDown.
        ASSERT_TRUE(engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), audio));
        PlayChartLoading::Install();
        TrackGameplayAdapter::Install();
    }
    void TearDown() override {
        // The chart handle is let go while the loading hooks and the scene still exist.
        handle.reset();
        // A static of Track, so it would carry over to later tests. A negative frame number lies
        // before any frame of a run.
        Track::DisableParticlesUntilFrame = -10;
        // The pool belongs to the scene, so the process-wide pointer is dropped before the scene
        // destroys the object.
        engine::ProcessInstance<ParticlesPool>::Clear();
        TrackGameplayAdapter::Uninstall();
        PlayChartLoading::Uninstall();
        SceneTest::TearDown();
        engine::AudioSettings::Close();
    }
    // Three waits of at most 600 frames each: for the game to leave its initial state, for the
    // tuning to be created, and for its two wheel templates to load. The result only says that the
    // tuning exists; a template that is still missing does not make it false.
    bool BootTuning() {
        Game* game = Game::Instance();
        if (!game) return false;
        for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
        // CreateInstance is tried again on every frame until it succeeds.
        for (int frame = 0; frame < 600 && !GameplayVariables::CreateInstance(); ++frame) Step();
        GameplayVariables* tuning = GameplayVariables::Instance();
        for (int frame = 0; tuning && frame < 600 &&
                            !(tuning->wheelVisualsTemplate.asset() && tuning->wheelWedgeTemplate.asset());
             ++frame)
            Step();
        return tuning != nullptr;
    }
    void Frame(int buffers) {
        // The sound moves first, then the engine by the same length of time: 2 buffers are 2 * 480
        // / 48000 = 0.02 s. Different lengths would let the song and the game drift apart.
        engine::AudioSettings::nullBackend()->Step(buffers);
        engine::AudioSettings::Update();
        Step(1, static_cast<double>(buffers) * kBuffer / kRate);
    }
    template <class Done>
    bool Until(Done done) {
        // The limit is real time, not frames, because loading can depend on work outside the
        // stepped frames. The short sleep in the loop gives that work time to run.
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUpAt) {
            Frame(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a load that finishes just at the limit still counts.
        // The condition is called many times and often drives the load itself, as with
        // AttemptLoad.
        return done();
    }
    // The built-in song's easy chart with a phrase of every section kind in place of its notes from 20 s to 40 s.
    bool LoadChartWithSections() {
        TrackDataSegment segment;
        segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>("common/tracks_b", "Built In Song Track Info");
        segment.trackDataRef = std::make_shared<TrackDataAssetReference>("common/tracks_b", "Built In Song Easy");
        if (!Until([&] { return segment.trackDataRef->AttemptLoad(); })) return false;
        TrackData* data = segment.trackDataRef->asset();
        if (!data) return false;
        // The list is put together in three parts, before 20 s, the phrase, and from 40 s on, so
        // notes that were in time order stay so.
        std::vector<Note> notes;
        for (const Note& note : data->notes)
            if (note.time < 20.0f) notes.push_back(note);
        const std::vector<Note> phrase = {
            At(21.0f, Note::ColoredNoteToHit),      At(22.0f, Note::PositiveSpinCode),
            At(24.0f, Note::ColoredNoteToHit),      At(26.0f, Note::ScratchSectionStartCode),
            At(28.0f, Note::NormalNoteCode),        At(30.0f, Note::FreestyleSectionStart),
            At(31.0f, Note::SectionContinuationCode), At(32.0f, Note::SectionContinuationCode),
            At(34.0f, Note::CheckpointNote),        At(36.0f, Note::NormalNoteCode)};
        notes.insert(notes.end(), phrase.begin(), phrase.end());
        for (const Note& note : data->notes)
            if (note.time >= 40.0f) notes.push_back(note);
        // Changes the loaded asset itself. This has to happen before the handle below is made and
        // loaded, as the sections are worked out from these notes.
        data->notes = notes;
        handle = std::make_shared<PlayableTrackDataHandle>(PlayableTrackDataSetup({segment}, {}));
        handle->LoadIfNeeded();
        // The handle moves on only when it is updated, so the condition does that on each try. Its
        // result is not needed here, because the state is checked again at the return.
        Until([&] {
            handle->UpdateHandle();
            return handle->State() == HandleState::Loaded;
        });
        return handle->State() == HandleState::Loaded && !handle->HasAnyCriticalIssue();
    }

    std::shared_ptr<PlayableTrackDataHandle> handle;
};

TEST_F(SectionVisualsPlayThrough, EverySectionKindShowsAndNothingIsLeftActiveAtTheEnd) {
    ASSERT_TRUE(BootTuning());
    engine::GameObject* object = Make("Track");
    // Kept inactive while the wheel, its container and the renderer are attached, so the
    // components find a complete track when the object is switched on.
    object->SetActive(false);
    auto* track = object->AddComponent<PlayingTrack>();
    engine::GameObject* container = Make("Wheel Container", object->transform());
    engine::GameObject* wheelObject = Make("Wheel", container->transform());
    auto* wheel = wheelObject->AddComponent<Wheel>();
    wheel->wheelSpinning = Make("WheelSpinning", wheelObject->transform())->transform();
    // Lets the computer play, as the test gives no input.
    wheel->wheelState.cpuControlled = true;
    track->mainWheel = wheel;
    track->wheelContainer = container->transform();
    object->AddComponent<TrackRenderer>();
    object->SetActive(true);

    SceneObjectAssetReference particles("common/particles_b", "Gameplay Particles");
    ASSERT_TRUE(Until([&] { return particles.AttemptLoad(); }));
    auto* pool = engine::Instantiate(particles.asset())->GetComponent<ParticlesPool>();
    ASSERT_NE(pool, nullptr);
    engine::ProcessInstance<ParticlesPool>::Install(pool);
    // Every effect loaded and cached before the play, as a load screen would.
    auto* references = pool->gameObject()->GetComponent<ParticleReferences>();
    ASSERT_NE(references, nullptr);
    Frame(1);
    ASSERT_TRUE(Until([&] {
        // Each try both continues the loading and caches what has arrived; an empty list means
        // that all is ready.
        references->UpdateLoadedParticleCaches(*pool);
        return references->particlesToLoadAndCache().Length == 0;
    }));

    ASSERT_TRUE(LoadChartWithSections());
    track->SetPlayHandle(handle);
    track->PlayTrack();
    // The play state is there once PlayTrack has run. The reference is used until the last checks,
    // so StopTrack comes after them.
    PlayState& play = *track->playStates.front();
    track->TrackStartedPlaying();
    const PlayableTrackData* chart = play.trackData();
    ASSERT_NE(chart, nullptr);
    // Without these sections in the chart the checks at the end would prove nothing about their
    // visuals.
    ASSERT_FALSE(chart->SpinnerSections().empty());
    ASSERT_FALSE(chart->ScratchSections().empty());
    ASSERT_FALSE(chart->FreestyleSections().empty());

    std::set<std::string> kinds;
    int mostParticles = 0;
    const float end = track->ChosenTrackGameplayEndTime();
    // Each frame below is 3 buffers, 0.03 s. The limit leaves 10 s after the end: an end at 50 s
    // would give 2000 frames, so a play that never completes fails the test and does not hang it.
    const int limit = static_cast<int>((end + 10.0f) / 0.03f);
    for (int frame = 0; frame < limit && !play.completed; ++frame) {
        Frame(3);
        mostParticles = std::max(mostParticles, pool->activeParticles.Length);
        // Visual states come and go during the play and are gone at the end, so the kinds are
        // collected on every frame.
        for (const auto& [note, state] : play.noteVisualStates) {
            if (dynamic_cast<SpinVisualState*>(state.get())) kinds.insert("spin");
            if (dynamic_cast<ScratchVisualState*>(state.get())) kinds.insert("scratch");
            if (dynamic_cast<FreestyleVisualState*>(state.get())) kinds.insert("freestyle");
            if (dynamic_cast<CheckpointVisualState*>(state.get())) kinds.insert("checkpoint");
        }
    }
    EXPECT_TRUE(play.completed);
    EXPECT_EQ(kinds, (std::set<std::string>{"checkpoint", "freestyle", "scratch", "spin"}));
    // Also gives meaning to the later check for zero, which a pool that never spawned anything
    // would pass.
    EXPECT_GT(mostParticles, 0) << "the sections spawned their particles";
    // Past the kill times of what the last sections left running.
    for (int frame = 0; frame < 200; ++frame) Frame(3);
    EXPECT_TRUE(play.noteVisualStates.empty());
    EXPECT_EQ(pool->activeParticles.Length, 0);
    EXPECT_EQ(TrackGameplayFeedbackObjects::ActiveInstanceCount(), 0);
    // Stops only after the checks, so that it is not the stop that clears the visuals and
    // particles.
    track->StopTrack();
}

} // namespace
} // namespace vurn::rendertest
