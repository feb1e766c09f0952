// Frames while a large asset loads from an open bundle: a clip timing asset of
// 10,000 markers. No frame may wait on the decode, so the longest frame of the
// load is the figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/ClipInfo.h"
#include "engine/application/Application.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

// Also the count the loaded clip is checked against, so a partly decoded asset is reported as an
// error.
constexpr int kMarkers = 10000;

std::string ClipText() {
    std::string text = R"({"type":"vurn::ClipInfo","name":"Long Clip","data":{"bpmMarkers":[)";
    float time = 0.0f;
    for (int i = 0; i < kMarkers; ++i) {
        // Beat lengths alternate and each marker starts where the last one ended: 0, 0.25, 0.55,
        // 0.8 and so on.
        const float beatLength = i % 2 == 0 ? 0.25f : 0.3f;
        if (i > 0) text += ',';
        text += R"({"beatLength":)" + std::to_string(beatLength) + R"(,"clipTime":)" + std::to_string(time) +
                R"(,"type":0})";
        time += beatLength;
    }
    return text + "]}}";
}

// Packs the bundle once per process; answers its file.
std::string PackedBundle() {
    // A static local runs the lambda on the first call only. A failed pack is remembered too, as
    // an empty path.
    static const std::string file = [] {
        const fs::path root = fs::path(engine::Application::persistentDataPath()) / "bench_decode";
        fs::create_directories(root / "clips_b");
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // PackBundle reads the folder.
        std::ofstream(root / "clips_b" / "Long Clip.json") << ClipText();
        engine::Hash128 hash;
        std::string error;
        // Written beside the folder and not inside it, so the bundle is never part of its own
        // input.
        const std::string out = (root / "clips_b.bundle").string();
        auto packed = engine::PackBundle((root / "clips_b").string(), "bench/clips_b", out);
        error = packed.status.message;
        hash = packed.value;
        if (!packed) return std::string();
        return out;
    }();
    return file;
}

void BM_FramesWhileALargeAssetLoads(benchmark::State& state) {
    const std::string file = PackedBundle();
    engine::EngineConfig config;
    config.runLoadHooks = false;
    if (!engine::Engine::Boot(config)) std::abort();
    const engine::TypeInfo* type = engine::TypeRegistry::Of<vurn::ClipInfo>();
    double longestFrame = 0.0;
    int frames = 0;
    for (auto _ : state) {
        std::string error;
        auto opened = engine::AssetBundle::LoadFromFile(file);
        error = opened.status.message;
        engine::AssetBundle* bundle = opened.value;
        if (!bundle || !type) {
            state.SkipWithError("the bundle did not open");
            break;
        }
        auto request = bundle->LoadAssetAsync("Long Clip", *type);
        double longest = 0.0;
        frames = 0;
        // Ends the wait for a request that never finishes; the check after the loop then reports
        // the error.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
            const auto start = std::chrono::steady_clock::now();
            // The load is waited for by stepping frames, as a game would, and each frame is timed
            // on its own.
            engine::Engine::StepFrame(1.0 / 60.0);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            ++frames;
        }
        // The cast gives null for a missing asset and for one of another type, so one test covers
        // both.
        auto* clip = dynamic_cast<vurn::ClipInfo*>(request->asset().Get());
        if (!clip || clip->bpmMarkers.size() != kMarkers) {
            state.SkipWithError(("the clip did not load: " + request->error()).c_str());
            break;
        }
        // The iteration's time is its worst frame, not the whole load: frames of 2, 9 and 3 ms
        // report 9 ms.
        state.SetIterationTime(longest);
        // Kept over all iterations, whereas "frames" holds the count of the last load only.
        longestFrame = std::max(longestFrame, longest);
        // Unloaded in every iteration, so the next one opens the file and loads the clip again.
        bundle->Unload(true);
    }
    engine::Engine::Shutdown();
    state.counters["frames"] = frames;
    state.counters["longest_ms"] = longestFrame * 1000.0;
}
// Manual time is needed for the value given to SetIterationTime to be the one reported.
BENCHMARK(BM_FramesWhileALargeAssetLoads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
