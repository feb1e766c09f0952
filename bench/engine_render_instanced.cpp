// 10,000 quads a frame in instanced draws of 1,000 (the track's instance
// buffers), each with its colour, into an offscreen 256 x 1024 target: the
// frame's command buffer recorded and submitted to the OpenGL backend. The
// "cpu_ms" counter is the main thread's own CPU time per frame (what the game
// loop pays); real time also waits for the GPU to finish (a software
// rasteriser here). gl:0 runs the recording backend: the engine's own share
// without any driver. Without offscreen OpenGL gl:1 falls back to it too.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

constexpr int kQuads = 10000;
constexpr int kPerDraw = 1000;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<engine::Mesh> Quad() {
    auto mesh = std::make_unique<engine::Mesh>("quad");
    mesh->SetVertices({{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}});
    mesh->SetUVs(0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    (void)mesh->SetTriangles({0, 1, 2, 1, 0, 3});
    return mesh;
}

void BM_TenThousandInstancedQuads(benchmark::State& state) {
    const bool gpu = state.range(0) != 0;
    std::unique_ptr<engine::OffscreenGlContext> context;
    std::shared_ptr<engine::RenderBackend> backend;
    engine::GlRenderBackend* gl = nullptr;
    if (gpu) {
        auto made = engine::OffscreenGlContext::Create();
        if (made.Ok()) {
            auto created = engine::GlRenderBackend::Create();
            if (created.Ok()) {
                context = std::move(made.value);
                gl = created.value.get();
                backend = created.value;
            }
        }
        if (!backend) state.SetLabel("no offscreen OpenGL: recording backend");
    }
    if (!backend) backend = std::make_shared<engine::RecordingRenderBackend>();
    engine::Graphics::Install(backend);

    engine::Shader* shader = engine::Shader::Find("UnlitColor");
    if (!shader) {
        state.SkipWithError("the UnlitColor shader is missing");
        return;
    }
    auto quad = Quad();
    engine::Material material(shader);
    material.enableInstancing = true;
    engine::RenderTexture target(256, 1024);
    std::vector<engine::Matrix4x4> matrices;
    std::vector<engine::Vector4> colors;
    for (int i = 0; i < kQuads; ++i) {
        const float x = static_cast<float>(i % 100) * 2.56f - 128.0f, y = static_cast<float>(i / 100) * 10.24f;
        matrices.push_back(engine::Matrix4x4::TRS(engine::Vector3(x, y, 0), engine::Quaternion::identity,
                                                  engine::Vector3(1.2f, 4.0f, 1.0f)));
        colors.emplace_back(static_cast<float>(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f);
    }
    const int colorId = engine::PropertyToID("_Color");
    engine::CommandBuffer cb("quads");
    engine::MaterialPropertyBlock block;
    std::vector<engine::Vector4> chunk(kPerDraw);
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        cb.Clear();
        cb.SetRenderTarget(&target);
        cb.ClearRenderTarget(true, true, engine::Color::black);
        cb.SetViewProjectionMatrices(engine::Matrix4x4::identity, engine::Matrix4x4::Ortho(-128, 128, 0, 1024, -1, 1));
        for (int first = 0; first < kQuads; first += kPerDraw) {
            chunk.assign(colors.begin() + first, colors.begin() + first + kPerDraw);
            block.SetVectorArray(colorId, chunk);
            if (!cb.DrawMeshInstanced(quad.get(), 0, &material, -1,
                                      std::span(matrices).subspan(static_cast<std::size_t>(first), kPerDraw), &block)
                     .Ok())
                state.SkipWithError("an instanced draw was refused");
        }
        engine::Graphics::ExecuteCommandBuffer(cb);
        cpu += ThreadSeconds() - start;
        if (gl) gl->Finish();
        if (auto* recorder = dynamic_cast<engine::RecordingRenderBackend*>(backend.get())) recorder->Reset();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["quads"] = kQuads;
    engine::Graphics::Remove(backend.get());
}
BENCHMARK(BM_TenThousandInstancedQuads)->Arg(1)->Arg(0)->ArgName("gl")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
