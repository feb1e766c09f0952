#include <string>

#include "engine/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/Engine.h"
#include "framework/game/Game.h"

namespace {

const char* StateName(vurn::Game::GameState state) {
    switch (state) {
    case vurn::Game::GameState::None: return "None";
    case vurn::Game::GameState::Initialising: return "Initialising";
    case vurn::Game::GameState::Initialised: return "Initialised";
    case vurn::Game::GameState::ShuttingDown: return "ShuttingDown";
    case vurn::Game::GameState::ShutDown: return "ShutDown";
    }
    return "?";
}

}  // namespace

// Boots the engine headless on the real clock; the load hook "after the code
// loads" creates the Game, which brings up its systems from the built-in bundles.
int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Real;
    if (!engine::Engine::Boot(config)) {
        engine::Log::Error("Vurn: the engine failed to boot");
        return 1;
    }
    int frames = engine::Engine::Run(300);
    vurn::Game* game = vurn::Game::Instance();
    engine::Log::Info("Vurn: ran " + std::to_string(frames) + " frames; game " +
                      (game ? StateName(game->State()) : "missing"));
    const bool initialised = game && game->State() == vurn::Game::GameState::Initialised;
    engine::Engine::Shutdown();
    return initialised ? 0 : 1;
}
