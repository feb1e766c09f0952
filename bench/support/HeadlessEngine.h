// Boots the engine as the engine benchmarks run it: headless, on the virtual
// clock, without the load hooks.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

namespace bench {

// False, with the benchmark skipped, when the engine does not boot.
inline bool BootVirtualEngine(benchmark::State& state) {
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Virtual;
    config.runLoadHooks = false;
    if (engine::Engine::Boot(config).Ok()) return true;
    state.SkipWithError("the engine did not boot");
    return false;
}

}  // namespace bench
