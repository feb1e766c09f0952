// A save file of 10,000 values written after one of them changed, as the
// offline provider does once per frame: the time the frame spends on it (the
// snapshot; the text is built and flushed on the background writer), and the
// whole write at once, as at quit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/application/Application.h"
#include "engine/platform/BackgroundWriter.h"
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
    if (!engine::Engine::Boot(config)) std::abort();
    {
        BenchSaveFile file(SavePath());
        vurn::PlayerValuePtr changing = Fill(file);
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            changing->Value(++round);
            engine::Engine::StepFrame(1.0 / 60.0);
            state.ResumeTiming();
            if (!file.WriteToDiskInBackgroundIfDirty()) state.SkipWithError("the write was not queued");
        }
        engine::BackgroundWriter::Flush();
        if (file.WriteToDiskIfDirty(true) || file.FailedWrites() > 0) state.SkipWithError("a queued write failed");
    }
    engine::Engine::Shutdown();
    state.counters["values"] = kValues;
}
BENCHMARK(BM_SaveFileWriteInFrame)->Unit(benchmark::kMillisecond);

// The whole write on the calling thread: text, flushes and rename.
void BM_SaveFileWriteAtOnce(benchmark::State& state) {
    engine::EngineConfig config;
    config.runLoadHooks = false;
    if (!engine::Engine::Boot(config)) std::abort();
    {
        BenchSaveFile file(SavePath());
        vurn::PlayerValuePtr changing = Fill(file);
        int round = 0;
        for (auto _ : state) {
            changing->Value(++round);
            if (!file.WriteToDiskIfDirty(true)) state.SkipWithError("the file was not written");
        }
    }
    engine::Engine::Shutdown();
    state.counters["values"] = kValues;
}
BENCHMARK(BM_SaveFileWriteAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
