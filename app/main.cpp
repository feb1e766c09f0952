#include <string>

#include "engine/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Real;
    if (!engine::Engine::Boot(config)) {
        engine::Log::Error("Vurn: the engine failed to boot");
        return 1;
    }
    int frames = engine::Engine::Run(300);
    engine::Log::Info("Vurn: ran " + std::to_string(frames) + " frames");
    engine::Engine::Shutdown();
    return 0;
}
