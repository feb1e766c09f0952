// The game executable: parses the command line, then runs a headless play or the windowed game.
#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "debug/DebugTools.h"
#include "app/PlaySession.h"
#include "app/PlayWindow.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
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
#include "framework/states/GameStates.h"
#include "judging/WheelInputFrameState.h"
#include "playerdata/PlayerServiceManager.h"
#include "server/ServerSettings.h"

namespace {

// Once per frame: without a sound card the silent device is stepped by the real time that passed.
void UpdateAudio() { vurn::PlayWindow::StepSilentDeviceByRealTime(); }

// A window when a display exists and one opens; else none (one log line).
std::unique_ptr<engine::Display> OpenWindow(const vurn::AppOptions& options) {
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

// A play started directly, on a temporary save: in a window on the real clock where a display exists,
// else headless on the virtual clock; the result on stdout.
int RunPlay(const vurn::AppOptions& options) {
    vurn::PlaySession::Options play;
    play.windowed = !options.headless && engine::SdlDisplayBackend::DisplayAvailable();
    if (!options.headless && !play.windowed) engine::Log::Info("Vurn: no display; playing headless");
    play.track = options.track;
    play.difficulty = options.difficulty;
    play.computerPlayer = options.computerPlayer;
    play.record = !options.recordPath.empty();
    play.recordPath = options.recordPath;
    if (!options.playbackPath.empty()) {
        auto frames = vurn::PlaySession::ReadInputFrames(options.playbackPath);
        if (!frames) {
            engine::Log::Error("Vurn: the play cannot start: " + frames.status.message);
            return 1;
        }
        play.playback = std::make_shared<const std::vector<vurn::WheelInputFrameState>>(std::move(frames.value));
    }
    // In a window the play ends on the results screen, which stays until Home or the window's close.
    play.results = play.windowed;
    vurn::PlaySession session(std::move(play));
    engine::Result<vurn::PlayResult> result = session.Run();
    if (!result) {
        engine::Log::Error("Vurn: the play cannot start or did not end: " + result.status.message);
        return 1;
    }
    std::printf("%s\n", result.value.ToJsonLine().c_str());
    std::fflush(stdout);
    session.StayOnResults();
    return 0;
}

// A track bundle's chart in the editor: headless for a number of frames, in a window until it closes;
// where the editor stands on stdout.
int RunEdit(const vurn::AppOptions& options) {
    vurn::PlaySession::Options edit;
    edit.windowed = !options.headless && engine::SdlDisplayBackend::DisplayAvailable();
    if (!options.headless && !edit.windowed) engine::Log::Info("Vurn: no display; editing headless");
    edit.track = options.track;
    edit.difficulty = options.difficulty;
    edit.edit = true;
    const int frames = options.framesGiven ? options.frames : (edit.windowed ? -1 : options.frames);
    vurn::PlaySession session(std::move(edit));
    engine::Result<vurn::PlaySession::EditingState> state = session.RunEditing(frames);
    if (!state) {
        engine::Log::Error("Vurn: the editor cannot open: " + state.status.message);
        return 1;
    }
    std::printf("%s\n", state.value.ToJsonLine().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

// Boots the engine on the real clock, with a window when a display exists; the load hook "after the code
// loads" creates the Game, which brings up its systems from the built-in bundles. With play options, plays
// a track instead (PlaySession), in a window where a display exists.
int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    std::vector<std::string> args = engine::CommandLine::Args();
    if (!args.empty()) args.erase(args.begin());
    engine::Result<vurn::AppOptions> parsed = vurn::ParseAppOptions(args);
    if (!parsed) {
        engine::Log::Error("Vurn: " + parsed.status.message);
        return 2;
    }
    const vurn::AppOptions& options = parsed.value;
    if (options.help) {
        std::printf("%s", vurn::AppHelpText().c_str());
        return 0;
    }
    if (options.edit) return RunEdit(options);
    if (options.play) return RunPlay(options);

    engine::EngineConfig config;
    config.clock = engine::ClockMode::Real;
    config.firstScene = vurn::StartupScene::SceneName;
    vurn::GameBoot::InstallServices();
    vurn::ServerSettings::InstallForGame(options.serverSettingsPath);
    // The sound card when there is one, else the silent device (one log line).
    engine::AudioSettings::OpenDefaultDevice();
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
    std::unique_ptr<vurn::DebugTools> debugTools;
    if (options.debugTools) debugTools = vurn::DebugTools::Start();
    // The game runs at 60 frames a second; the start-up too, rather than spinning.
    engine::Time::SetTargetFrameRate(60);
    engine::EventSubscription audioUpdate = engine::Engine::onRenderFrame().SubscribeScoped(&UpdateAudio);
    // A window runs until it is closed unless told how many frames.
    const int windowFrames = options.framesGiven ? options.frames : std::numeric_limits<int>::max();
    const int frames = display ? RunWindowed(*display, windowFrames) : engine::Engine::Run(options.frames);
    const bool initialised = ReportRun(frames);
    engine::Engine::Shutdown();
    debugTools.reset();
    renderer.reset();
    display.reset();
    engine::AudioSettings::Close();
    return initialised ? 0 : 1;
}
