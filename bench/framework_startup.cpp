// Start-up of the game headless, from the engine boot to Game::GameState::Initialised,
// on the built-in bundles. Bundle work advances once per frame, so the frames
// in between should cost next to nothing: CPU time is the figure to watch, not
// only wall time.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/game/Game.h"

namespace {

void BM_StartupToInitialised(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.runLoadHooks = true;
        if (!engine::Engine::Boot(config)) {
            state.SkipWithError("the engine did not boot");
            return;
        }
        frames = 0;
        vurn::Game* game = vurn::Game::Instance();
        while (game && game->State() == vurn::Game::GameState::Initialising && frames < 600) {
            engine::Engine::StepFrame(1.0 / 60.0);
            ++frames;
            game = vurn::Game::Instance();
        }
        const vurn::AssetLoadingSystem* loading = vurn::AssetLoadingSystem::Instance();
        const bool initialised = game && game->State() == vurn::Game::GameState::Initialised && loading &&
                                 !loading->settings.IsMissing();
        state.PauseTiming();
        engine::Engine::Shutdown();
        state.ResumeTiming();
        if (!initialised) {
            state.SkipWithError("the game did not initialise from its settings");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToInitialised)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
