#pragma once
// A track over real playable charts on the null audio device, stepped exactly:
// each frame mixes whole buffers and the clock's stopwatch reports exactly the
// time they took, so the smoothed clock equals the DSP clock.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Fields.h"
#include "engine/scene/GameObject.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn::testing {

// A track whose game states are set by the test. A requested state becomes
// active at once beside the running play, and leaving or entering the paused
// state calls the track as the state tree does.
class StateTrack : public Track {
public:
    std::set<TrackGameState> active;
    std::vector<TrackGameState> requested;
    bool IsInGameState(TrackGameState state) const override { return active.count(state) > 0; }
    // The component's frame, run by hand.
    void RunUpdate() { Update(); }
    void RunLateUpdate() { LateUpdate(); }
    bool ShouldBeInGameState(TrackGameState state) const override { return active.count(state) > 0; }
    void RequestGameState(TrackGameState state) override {
        requested.push_back(state);
        const bool wasPaused = active.count(TrackGameState::PausedTrack) > 0;
        const bool keepsPlay = active.count(TrackGameState::PlayRunning) > 0;
        active = {state};
        const bool playing = state == TrackGameState::PlayingTrack || state == TrackGameState::PausedTrack ||
                             state == TrackGameState::UnpausingTrack;
        if (keepsPlay || playing) active.insert(TrackGameState::PlayRunning);
        if (wasPaused && state != TrackGameState::PausedTrack) HandleUnpauseGame();
        if (!wasPaused && state == TrackGameState::PausedTrack) HandlePauseGame();
    }
    void ChangeGameState(TrackGameState state) override { RequestGameState(state); }
};

class TrackMusicTest : public PlayStateChartTest {
protected:
    static constexpr int kRate = 48000;
    static constexpr int kBuffer = 480;  // 0.01 s

    void SetUp() override {
        // The build's own resources, before the scratch streaming folder takes their place.
        if (const char* real = std::getenv("VURN_STREAMING_ASSETS")) builtResources = std::string(real) + "/resources";
        PlayStateChartTest::SetUp();
        engine::AudioConfiguration config;
        config.sampleRate = kRate;
        config.dspBufferSize = kBuffer;
        ASSERT_TRUE(engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), config));
        Time::SetCurrentImplementationForTests(&fakeTime);
        track = std::make_unique<StateTrack>();
        track->clock().stopwatchOverride = [this] { return std::exchange(pendingRealTime, 0.0); };
        // A DC clip: anything it plays shows in the output from its first sample.
        auto made = engine::AudioClip::Create("music", 64 * kRate, 1, kRate, false);
        EXPECT_TRUE(made.Ok());
        std::vector<float> samples(static_cast<std::size_t>(64 * kRate), 0.5f);
        EXPECT_TRUE(made.value->SetData(samples, 0).Ok());
        track->MusicClip(clip.clipAssetReference)->AdoptLoadedClip(std::move(made.value));
        Frame(1);
    }
    void TearDown() override {
        track.reset();
        Time::SetCurrentImplementationForTests(nullptr);
        engine::AudioSettings::Close();
        PlayStateChartTest::TearDown();
    }

    // Segments of 60 s of music (bars 0 .. 30) at the speed multipliers, played by one player.
    void Play(const std::vector<float>& multipliers,
              std::vector<TrackData::ClipData> entries = {chart_testing::Entry(0, 30)}) {
        std::vector<TrackData*> charts;
        for (std::size_t i = 0; i < multipliers.size(); ++i) charts.push_back(MakeChart(notes, entries));
        SetSegments(charts, multipliers);
        handle = std::make_shared<FakeChartHandle>();
        handle->chart = Build();
        handle->LoadIfNeeded();
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(handle));
    }
    const PlayableTrackData* chart() const { return track->FirstChart(); }

    // Sound effect assets whose named effects play their own built-in clips.
    void InstallSoundEffects(const std::vector<std::string>& names) {
        const std::filesystem::path folder = root / "streaming" / "resources" / "SoundEffects";
        std::filesystem::create_directories(folder);
        for (const std::string& name : names)
            std::filesystem::copy_file(builtResources + "/SoundEffects/" + name + ".bytes", folder / (name + ".bytes"),
                                       std::filesystem::copy_options::overwrite_existing);
        engine::GameObject* owner = engine::GameObject::CreateDetached("Sound Effect Assets");
        assets = owner->AddComponent<SoundEffectAssets>();
        for (const std::string& name : names)
            if (SoundEffect* effect = engine::FieldPointer<SoundEffect>(*assets, name))
                *effect = SoundEffect{0.0f, "", {"SoundEffects/" + name}};
        SoundEffectAssets::SetInstance(assets);
    }

    // One frame: the device mixes `buffers` (kept in `output` from the first
    // sample mixed after `Record`), the clock updates.
    void Frame(int buffers) {
        auto* backend = engine::AudioSettings::nullBackend();
        std::vector<float> out(static_cast<std::size_t>(buffers) * kBuffer * backend->channels());
        backend->Step(buffers, out.data());
        engine::AudioSettings::Update();
        if (recording)
            for (std::size_t i = 0; i < out.size(); i += static_cast<std::size_t>(backend->channels())) {
                float sum = 0;
                for (int c = 0; c < backend->channels(); ++c) sum += std::fabs(out[i + static_cast<std::size_t>(c)]);
                output.push_back(sum);
            }
        mixedFrames += static_cast<long long>(buffers) * kBuffer;
        const double seconds = static_cast<double>(buffers) * kBuffer / kRate;
        pendingRealTime += seconds;
        fakeTime.Advance(static_cast<float>(seconds));
        track->UpdateDSP(false);
    }
    void Record() {
        recording = true;
        output.clear();
        recordFrom = mixedFrames;
    }
    // Output sample indices (from the device's start) where the sound rises from
    // silence, each at least `gap` samples after the previous silence began.
    std::vector<long long> Onsets(float threshold = 1e-4f) const {
        std::vector<long long> found;
        bool loud = false;
        for (std::size_t i = 0; i < output.size(); ++i) {
            const bool now = output[i] > threshold;
            if (now && !loud) found.push_back(recordFrom + static_cast<long long>(i));
            loud = now;
        }
        return found;
    }
    static long long SampleOf(double dspTime) { return std::llround(dspTime * kRate); }

    FakeTime fakeTime;
    double pendingRealTime = 0;
    long long mixedFrames = 0;
    bool recording = false;
    long long recordFrom = 0;
    std::vector<float> output;
    std::vector<Note> notes;
    std::shared_ptr<FakeChartHandle> handle;
    std::unique_ptr<StateTrack> track;
    SoundEffectAssets* assets = nullptr;
    std::string builtResources;
};

} // namespace vurn::testing
