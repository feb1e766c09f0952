// The audio thread's budget: 64 playing sources, resampled and filtered, mixed
// into one second of 48 kHz stereo; and decoding the built-in Ogg Vorbis music.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// Measures two costs of the audio code against the length of the sound it makes. The mixing
// benchmark boots the engine, opens a null device and pulls buffers from it by hand, so no sound
// card sets the pace. The decoding benchmark needs no engine boot and works on bytes already in
// memory. Both add up their own steady_clock time beside the library's timing, because their
// counters are ratios of processing time to seconds of audio.
constexpr int kRate = 48000;
constexpr int kBuffer = 256;
constexpr int kSources = 64;

// Makes a two-second sine clip. Both tones used here fit whole cycles into it (220 Hz gives 440,
// 330 Hz gives 660), so looping adds no jump in the wave.
std::unique_ptr<engine::AudioClip> Tone(double hz, int rate, int channels) {
    auto clip = engine::AudioClip::Create("tone", rate * 2, channels, rate, false).value;
    std::vector<float> data(static_cast<std::size_t>(rate) * 2 * channels);
    // Samples are interleaved, so the integer division i / channels gives the frame number: in
    // stereo, samples 6 and 7 are both frame 3, and both channels carry the same wave.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * hz * double(i / channels) / rate));
    (void)clip->SetData(data, 0);
    return clip;
}

void BM_Mix64Sources(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::EngineConfig config;
    config.runLoadHooks = false;
    if (!engine::Engine::Boot(config)) std::abort();
    engine::AudioConfiguration audio;
    audio.sampleRate = kRate;
    audio.dspBufferSize = kBuffer;
    audio.numRealVoices = kSources;
    if (!engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), audio)) {
        state.SkipWithError("the null device did not open");
        return;
    }
    // Clips at 44.1 kHz and 32 kHz, so every source resamples.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    // The sources get raw pointers to these clips, so the vector has to outlive them; it is
    // destroyed only after Shutdown at the end of the function.
    clips.push_back(Tone(220, 44100, 2));
    clips.push_back(Tone(330, 32000, 1));
    for (int i = 0; i < kSources; ++i) {
        auto* object = engine::GameObject::Create("source");
        auto* source = object->AddComponent<engine::AudioSource>();
        object->AddComponent<engine::AudioLowPassFilter>()->SetCutoffFrequency(4000);
        object->AddComponent<engine::AudioHighPassFilter>()->SetCutoffFrequency(80);
        source->SetClip(clips[i % 2].get());
        source->SetLoop(true);
        // Pitch runs from 0.8 to about 1.19 and pan from -1 to about 0.97, so no two sources share
        // the same settings.
        source->SetPitch(0.8f + 0.4f * i / kSources);
        source->SetPanStereo(-1.0f + 2.0f * i / kSources);
        source->Play();
    }
    auto* device = engine::AudioSettings::nullBackend();
    std::vector<float> out(static_cast<std::size_t>(kBuffer) * 2);
    // 48000 / 256 is 187.5, cut to 187; the added one makes 188 buffers, or 48128 frames, about
    // 1.003 seconds.
    const int buffersPerSecond = kRate / kBuffer + 1;  // a little over one second
    // This first buffer is mixed before the allocation count is read, so what starting the sources
    // costs stays out of the result.
    device->Step(1, out.data());  // the sources start
    double mixing = 0;
    std::int64_t seconds = 0;
    const std::int64_t allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < buffersPerSecond; ++b) device->Step(1, out.data());
        mixing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
        ++seconds;
    }
    const std::int64_t allocations = bench::Allocations() - allocationsBefore;
    // Uses the true length of the buffers, not a flat second per iteration. If 10 iterations take
    // 1 second to mix, core_fraction is 1 / 10.03, about 0.1 of a core.
    const double audioSeconds = double(seconds) * buffersPerSecond * kBuffer / kRate;
    state.counters["core_fraction"] = mixing / audioSeconds;
    bench::ReportAllocations(state, allocations, "mixing allocated");
    engine::Engine::Shutdown();
    engine::AudioSettings::Close();
}
BENCHMARK(BM_Mix64Sources)->Unit(benchmark::kMillisecond);

void BM_DecodeBuiltInMusic(benchmark::State& state) {
    std::ifstream in(engine::Application::streamingAssetsPath() + "/music/orbit_run.ogg", std::ios::binary);
    // The whole file is read before the loop, so disk time is not counted as decoding.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto info = engine::VorbisDecoder::Probe(bytes);
    if (!info) {
        state.SkipWithError(info.status.message.c_str());
        return;
    }
    double decoding = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto pcm = engine::VorbisDecoder::DecodeAll(bytes, info.value);
        decoding += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(pcm.value.data());
        ++runs;
    }
    const double audioSeconds = double(info.value.lengthSamples) / info.value.sampleRate;
    // For example, 120 seconds of music decoded 10 times in 2 seconds gives 600 times real time.
    state.counters["times_real_time"] = audioSeconds * double(runs) / decoding;
}
BENCHMARK(BM_DecodeBuiltInMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
