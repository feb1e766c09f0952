// A save file of 10,000 values written after one of them changed, as the
// offline provider does once per frame: the time the frame spends on it, and
// the whole write until the text is on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/application/Application.h"
#include "engine/scene/Engine.h"
#include "playerdata/save/AllTypesSaveDataFile.h"

namespace {

constexpr int kValues = 10000;

class BenchSaveFile final : public vurn::AllTypesSaveDataFile {
public:
    explicit BenchSaveFile(std::string path) : AllTypesSaveDataFile(std::move(path), true) {}
};

std::string SavePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "bench_save.sav").string();
}

// Half ints, half strings; answers one value to change between writes.
vurn::PlayerValuePtr Fill(BenchSaveFile& file) {
    for (int i = 0; i < kValues / 2; ++i) {
        file.GetValue("player.value." + std::to_string(i))->Value(i + 1);
        file.GetStringValue("player.text." + std::to_string(i))->Value("text of value " + std::to_string(i));
    }
    return file.GetValue("player.value.0");
}

// The frame's part: the call the provider makes once per frame, one frame apart.
void BM_SaveFileWriteInFrame(benchmark::State& state) {
    engine::EngineConfig config;
    config.runLoadHooks = false;
    engine::Engine::Boot(config);
    {
        BenchSaveFile file(SavePath());
        vurn::PlayerValuePtr changing = Fill(file);
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            changing->Value(++round);
            engine::Engine::StepFrame(1.0 / 60.0);
            state.ResumeTiming();
            if (!file.WriteToDiskIfDirty(false) && file.IsDirty()) state.SkipWithError("the file was not written");
        }
        file.WriteToDiskIfDirty(true);
    }
    engine::Engine::Shutdown();
    state.counters["values"] = kValues;
}
BENCHMARK(BM_SaveFileWriteInFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
