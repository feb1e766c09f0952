#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

#include "chart/PlayableTrackDataHandle.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/display/Display.h"
#include "engine/display/SdlDisplayBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/CommandLine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/game/Game.h"
#include "framework/game/StartupScene.h"
#include "framework/game/StartupServices.h"
#include "framework/states/GameStates.h"
#include "judging/TrackGameplayAdapter.h"
#include "play/GameplayVariables.h"
#include "play/PlayChartLoading.h"
#include "play/SoundEffectPlayer.h"
#include "playerdata/PlayerServiceManager.h"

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

struct Options {
    bool headless = false;
    int frames = 300;
};

// "--headless" runs without a window even where a display exists;
// "--frames N" sets how many frames run (300 unless told).
bool ParseOptions(Options& options) {
    const std::vector<std::string> args = engine::CommandLine::Args();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--headless") {
            options.headless = true;
        } else if (args[i] == "--frames" && i + 1 < args.size()) {
            try {
                std::size_t used = 0;
                options.frames = std::stoi(args[++i], &used);
                if (used != args[i].size() || options.frames < 0) throw std::invalid_argument(args[i]);
            } catch (const std::exception&) {
                engine::Log::Error("Vurn: --frames needs a whole number of frames, not \"" + args[i] + "\"");
                return false;
            }
        } else {
            engine::Log::Error("Vurn: unknown option \"" + args[i] + "\"");
            return false;
        }
    }
    return true;
}

// A window when a display exists and one opens; else none (one log line).
std::unique_ptr<engine::Display> OpenWindow(const Options& options) {
    if (options.headless) return nullptr;
    if (!engine::SdlDisplayBackend::DisplayAvailable()) {
        engine::Log::Info("Vurn: no display; running headless");
        return nullptr;
    }
    auto display = std::make_unique<engine::Display>(std::make_unique<engine::SdlDisplayBackend>());
    if (engine::Status opened = display->Open(engine::WindowSettings{}); !opened) {
        engine::Log::Warning("Vurn: no window (" + opened.message + "); running headless");
        return nullptr;
    }
    return display;
}

// Frames with a window: its events become each frame's input before the
// frame, and the frame is shown after it. Vsync paces the loop when the
// driver has it; otherwise the target frame rate does.
int RunWindowed(engine::Display& display, int maxFrames) {
    int frames = 0;
    while (engine::Engine::IsRunning() && !engine::Engine::IsQuitRequested() && frames < maxFrames) {
        const auto frameStart = std::chrono::steady_clock::now();
        display.Pump();
        if (display.closeRequested()) {
            engine::Engine::Quit();
            break;
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::F11))
            if (engine::Status s = display.ToggleFullscreen(); !s) engine::Log::Warning("Vurn: " + s.message);
        engine::Engine::StepFrame();
        display.Present();
        ++frames;
        const int target = engine::Time::targetFrameRate();
        if (!display.facts().vsync && target > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / target));
    }
    return frames;
}

// The play layer's part of the start-up: the tuning values name the game-state tree.
void InstallStartupServices() {
    vurn::StartupServices::CreateGameplayVariables() = []() -> vurn::SceneObjectAssetReference* {
        if (!vurn::GameplayVariables::CreateInstance()) return nullptr;
        return &vurn::GameplayVariables::Instance()->gameStateHeirarchy;
    };
}

// One line on how far the start-up came, for players and for the tests.
bool ReportRun(int frames) {
    vurn::Game* game = vurn::Game::Instance();
    const bool initialised = game && game->State() == vurn::Game::GameState::Initialised;
    const vurn::GameState* menu = vurn::GameStates::WorldMenu.Get();
    const bool worldMenu = menu && menu->IsActive() && menu->activationCount() > 0;
    const bool playerServices = vurn::PlayerServiceManager::Instance() != nullptr;
    const bool playerId = engine::PlayerPrefs::HasKey("localPlayerCustomID");
    engine::Log::Info("Vurn: ran " + std::to_string(frames) + " frames; game " +
                      (game ? std::string(engine::EnumToName(game->State())) : "missing") + "; world menu " +
                      (worldMenu ? "active" : "not active") + "; player services " +
                      (playerServices ? "running" : "missing") + "; player id " + (playerId ? "stored" : "missing"));
    return initialised;
}

}  // namespace

// Boots the engine on the real clock, with a window when a display exists; the load hook "after the code
// loads" creates the Game, which brings up its systems from the built-in bundles.
int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    Options options;
    if (!ParseOptions(options)) return 2;
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Real;
    // The start-up scene is the first and only scene the game opens.
    vurn::StartupScene::RegisterStartupScene();
    config.firstScene = vurn::StartupScene::SceneName;
    InstallStartupServices();
    // The sound card when there is one, else the silent device (one log line).
    engine::AudioSettings::OpenDefaultDevice();
    vurn::SoundEffectPlayer::InstallAsSoundEffectPlayer();
    vurn::PlayChartLoading::Install();
    vurn::PlayableTrackDataHandle::InstallServices();
    vurn::TrackGameplayAdapter::Install();
    if (const engine::Status booted = engine::Engine::Boot(config); !booted) {
        engine::Log::Error("Vurn: the engine failed to boot: " + booted.message);
        engine::AudioSettings::Close();
        return 1;
    }
    std::unique_ptr<engine::Display> display = OpenWindow(options);
    std::unique_ptr<engine::FrameRenderer> renderer;
    if (display) {
        auto started = engine::FrameRenderer::Start();
        if (started.Ok()) renderer = std::move(started.value);
        else engine::Log::Warning("Vurn: nothing will be drawn: " + started.status.message);
    }
    // The game runs at 60 frames a second; the start-up too, rather than spinning.
    engine::Time::SetTargetFrameRate(60);
    engine::EventSubscription audioUpdate = engine::Engine::onRenderFrame().SubscribeScoped(&UpdateAudio);
    const int frames = display ? RunWindowed(*display, options.frames) : engine::Engine::Run(options.frames);
    const bool initialised = ReportRun(frames);
    engine::Engine::Shutdown();
    renderer.reset();
    display.reset();
    engine::AudioSettings::Close();
    return initialised ? 0 : 1;
}
