#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/Engine.h"
#include "framework/game/Game.h"

namespace {

// Once per frame. Without a sound card the silent device is stepped here by
// the real time that passed, so the audio clock still runs.
void UpdateAudio() {
    static const auto start = std::chrono::steady_clock::now();
    static std::int64_t buffersMixed = 0;
    if (engine::NullAudioBackend* silent = engine::AudioSettings::nullBackend()) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto due = static_cast<std::int64_t>(elapsed * engine::AudioSettings::outputSampleRate() /
                                                   silent->bufferSize());
        if (due > buffersMixed) silent->Step(static_cast<int>(due - buffersMixed));
        buffersMixed = std::max(buffersMixed, due);
    }
    engine::AudioSettings::Update();
}

}  // namespace

// Boots the engine headless on the real clock; the load hook "after the code
// loads" creates the Game, which brings up its systems from the built-in bundles.
int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Real;
    // The sound card when there is one, else the silent device (one log line).
    engine::AudioSettings::OpenDefaultDevice();
    if (const engine::Status booted = engine::Engine::Boot(config); !booted) {
        engine::Log::Error("Vurn: the engine failed to boot: " + booted.message);
        engine::AudioSettings::Close();
        return 1;
    }
    engine::EventSubscription audioUpdate = engine::Engine::onRenderFrame().SubscribeScoped(&UpdateAudio);
    int frames = engine::Engine::Run(300);
    vurn::Game* game = vurn::Game::Instance();
    engine::Log::Info("Vurn: ran " + std::to_string(frames) + " frames; game " +
                      (game ? std::string(engine::EnumToName(game->State())) : "missing"));
    const bool initialised = game && game->State() == vurn::Game::GameState::Initialised;
    engine::Engine::Shutdown();
    engine::AudioSettings::Close();
    return initialised ? 0 : 1;
}
