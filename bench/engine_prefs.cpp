// The preference store loaded from and saved to its file with many keys: both
// must grow linearly with the key count. Saving from a frame only queues the
// write: the copy, the text and the flushes run on the background writer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/application/Application.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// The key count is part of the name, so sizes do not share a file. Benchmarks of the same size do,
// which is why each removes the file first.
std::string StorePath(int keys) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) /
            ("bench_prefs_" + std::to_string(keys) + ".json"))
        .string();
}

// A third each of ints, floats and strings.
void Fill(engine::PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "player.setting." + std::to_string(i);
        // Key 0 holds the int 0, key 1 the float 0.25, key 2 the string "value 2", and key 3 is an
        // int again.
        switch (i % 3) {
        case 0: store.SetInt(key, i); break;
        case 1: store.SetFloat(key, static_cast<float>(i) * 0.25f); break;
        default: store.SetString(key, "value " + std::to_string(i)); break;
        }
    }
}

void BM_PrefsSave(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = StorePath(keys);
    // Must come before the store is built on this path, or keys from an earlier run could be
    // loaded. A file that does not exist is no error.
    std::filesystem::remove(path);
    engine::PreferenceStore store(path);
    Fill(store, keys);
    int round = 0;
    for (auto _ : state) {
        // Changes a value before each save, so no round saves the same state twice.
        store.SetInt("round", ++round);
        if (!store.Save()) state.SkipWithError("the store was not saved");
    }
    state.counters["keys"] = keys;
}
BENCHMARK(BM_PrefsSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PrefsSaveInFrame(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = StorePath(keys);
    std::filesystem::remove(path);
    engine::PreferenceStore store(path);
    Fill(store, keys);
    int round = 0;
    for (auto _ : state) {
        store.SetInt("round", ++round);
        store.SaveInBackground();
    }
    // Waits for the queued writes outside the timed loop. Without it the check below could read
    // the file too early.
    engine::BackgroundWriter::Flush();
    // A second store reads the file afresh, so this proves that the last round reached the disk
    // and not just an earlier one.
    if (engine::PreferenceStore(path).GetInt("round") != round) state.SkipWithError("the last state is not on disk");
    state.counters["keys"] = keys;
}
BENCHMARK(BM_PrefsSaveInFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PrefsLoad(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string path = StorePath(keys);
    std::filesystem::remove(path);
    {
        // The inner scope destroys the writing store before the timed loads begin.
        engine::PreferenceStore store(path);
        Fill(store, keys);
        if (!store.Save()) state.SkipWithError("the store was not saved");
    }
    for (auto _ : state) {
        engine::PreferenceStore store(path);
        // Key 1 is one that Fill writes, so finding it shows that the constructor read the file.
        if (!store.HasKey("player.setting.1")) state.SkipWithError("the store did not load");
    }
    state.counters["keys"] = keys;
}
// The sizes are ten times apart, so linear growth shows as about ten times the time.
BENCHMARK(BM_PrefsLoad)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
