#pragma once
// A headless engine with the null audio device: time passes only when a test
// mixes buffers, so every sample of the output can be checked.
#include <cmath>
#include <numbers>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/SceneTest.h"

namespace engine::testing {

// While not 0, larger requests to operator new on this thread fail with
// std::bad_alloc (AudioThreadTests.cpp replaces the operator).
extern thread_local std::size_t t_allocationCap;

class AudioTest : public SceneTest {
protected:
    static constexpr int kRate = 48000;
    static constexpr int kBuffer = 256;

    void SetUp() override {
        SceneTest::SetUp();
        AudioConfiguration config;
        config.sampleRate = kRate;
        config.dspBufferSize = kBuffer;
        ASSERT_TRUE(AudioSettings::Open(std::make_unique<NullAudioBackend>(), config));
        AudioSettings::mixer().ClearFloats();
    }
    void TearDown() override {
        SceneTest::TearDown();  // sources first, then the device
        AudioSettings::Close();
    }

    // Mixes whole buffers and returns the interleaved stereo output.
    static std::vector<float> Mix(int buffers) {
        std::vector<float> out(static_cast<std::size_t>(buffers) * kBuffer * 2);
        AudioSettings::nullBackend()->Step(buffers, out.data());
        AudioSettings::Update();
        return out;
    }
    static int BuffersFor(double seconds) { return static_cast<int>(std::ceil(seconds * kRate / kBuffer)); }

    // A mono clip whose sample i holds i + 1, so the output shows which sample played when.
    static std::unique_ptr<AudioClip> Ramp(int frames, int channels = 1) {
        auto clip = AudioClip::Create("ramp", frames, channels, kRate, false).value;
        std::vector<float> data(static_cast<std::size_t>(frames) * channels);
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) data[static_cast<std::size_t>(i) * channels + c] = static_cast<float>(i + 1);
        EXPECT_TRUE(clip->SetData(data, 0));
        return clip;
    }
    static std::unique_ptr<AudioClip> Constant(int frames, float value) {
        auto clip = AudioClip::Create("constant", frames, 1, kRate, false).value;
        EXPECT_TRUE(clip->SetData(std::vector<float>(static_cast<std::size_t>(frames), value), 0));
        return clip;
    }
    static std::unique_ptr<AudioClip> Tone(double hz, int frames) {
        auto clip = AudioClip::Create("tone", frames, 1, kRate, false).value;
        std::vector<float> data(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) data[i] = static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
        EXPECT_TRUE(clip->SetData(data, 0));
        return clip;
    }
    AudioSource* Source(AudioClip* clip) {
        auto* source = Make("source")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    static float Left(const std::vector<float>& out, std::size_t frame) { return out[2 * frame]; }
    static float Right(const std::vector<float>& out, std::size_t frame) { return out[2 * frame + 1]; }
    static double Rms(const std::vector<float>& out, int channel, std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += double(out[2 * i + channel]) * out[2 * i + channel];
        return std::sqrt(sum / double(to - from));
    }
};

} // namespace engine::testing
