#pragma once
// A headless engine with the null audio device, for the clock, the sound
// effects and the music clips: time passes on the audio clock only when a test
// mixes buffers.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/application/Application.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/SceneTest.h"
#include "framework/custom/CustomAudioClipLoader.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn::testing {

class PlayAudioTest : public engine::testing::SceneTest {
protected:
    static constexpr int kRate = 48000;

    virtual int BufferFrames() const { return 256; }

    void SetUp() override {
        SceneTest::SetUp();
        engine::AudioConfiguration config;
        config.sampleRate = kRate;
        config.dspBufferSize = BufferFrames();
        ASSERT_TRUE(engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), config));
    }
    void TearDown() override {
        SceneTest::TearDown();
        engine::AudioSettings::Close();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // The player services with the music list; a custom clip plays only what it lists.
    static CustomAudioClipLoader& StartMusicList() {
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<CustomAudioClipLoader>("vurn::CustomAudioClipLoader")};
        PlayerServiceManager::CreateInstance();
        return *CustomAudioClipLoader::Preferred();
    }

    static void Mix(int buffers) {
        engine::AudioSettings::nullBackend()->Step(buffers);
        engine::AudioSettings::Update();
    }
    static std::vector<float> MixOut(int buffers) {
        auto* backend = engine::AudioSettings::nullBackend();
        std::vector<float> out(static_cast<std::size_t>(buffers) * backend->bufferSize() * backend->channels());
        backend->Step(buffers, out.data());
        engine::AudioSettings::Update();
        return out;
    }

    // Polls a worker's result the way a frame would, for at most 10 s.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    static std::string BuiltInSongPath() { return engine::Application::streamingAssetsPath() + "/music/orbit_run.ogg"; }
    static std::vector<unsigned char> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

} // namespace vurn::testing
