// A menu-sized canvas: 500 images and 100 texts in 50 panels (each with a
// canvas group), over two textures and the font's atlas. Each frame is the
// engine's whole headless frame, whose interface step rebuilds the dirty
// graphics, and the canvas's batching as its draw asks for it (a headless
// frame alone batches nothing). "cpu_ms" is the main thread's CPU time per
// frame; "rebuilds" the batch rebuilds per frame. Unchanged: nothing is
// rebuilt and nothing allocated. Colour: one renderer's colour changes each
// frame (a fade), so the batches are rebuilt, allocating nothing. Everything:
// every graphic's mesh is rebuilt, then the batches.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/HeadlessEngine.h"
#include "engine/content/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPanels = 50;
constexpr int kImagesPerPanel = 10;
constexpr int kTextsPerPanel = 2;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 position) {
    auto* go = engine::GameObject::Create(name, parent, engine::TransformKind::Rect);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

struct Menu {
    std::unique_ptr<engine::Texture2D> textures[2];
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::unique_ptr<engine::Font> font;
    engine::Canvas* canvas = nullptr;
    std::vector<engine::Graphic*> graphics;
    std::vector<engine::Image*> images;

    bool Build() {
        for (auto& t : textures) {
            t = std::make_unique<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32);
            std::vector<engine::Color> pixels(64 * 64, engine::Color::white);
            if (!t->SetPixels(pixels).Ok()) return false;
        }
        for (int i = 0; i < 2; ++i) {
            auto s = engine::Sprite::Create(textures[i].get(), engine::Rect(0, 0, 64, 64), engine::Vector2(0.5f, 0.5f), 100.0f);
            s->border = engine::Vector4(8, 8, 8, 8);
            sprites.push_back(std::move(s));
        }
        if (std::filesystem::exists(kFontPath)) {
            auto loaded = engine::Font::Load(kFontPath, 32);
            if (loaded.Ok()) font = std::move(loaded.value);
        }
        auto* root = MakeRect("Canvas", nullptr, engine::Vector2(1280, 720), engine::Vector2());
        canvas = root->gameObject()->AddComponent<engine::Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            auto* panel = MakeRect("Panel", root, engine::Vector2(240, 130),
                                   engine::Vector2(static_cast<float>(p % 5) * 250 - 500, static_cast<float>(p / 5) * 70 - 315));
            panel->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.9f);
            for (int i = 0; i < kImagesPerPanel; ++i) {
                auto* rt = MakeRect("Image", panel, engine::Vector2(40, 30),
                                    engine::Vector2(static_cast<float>(i % 5) * 45 - 90, static_cast<float>(i / 5) * 35 - 20));
                auto* image = rt->gameObject()->AddComponent<engine::Image>();
                // Runs of one texture, as an atlas-packed menu has, with sliced and simple kinds.
                image->SetSprite(sprites[static_cast<std::size_t>(p % 2)].get());
                image->SetType(i % 2 ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
                graphics.push_back(image);
                images.push_back(image);
            }
            for (int i = 0; i < kTextsPerPanel; ++i) {
                auto* rt = MakeRect("Text", panel, engine::Vector2(220, 24), engine::Vector2(0, 45 - 20 * i));
                auto* text = rt->gameObject()->AddComponent<engine::Text>();
                text->SetFont(font.get());
                text->SetFontSize(14);
                text->SetText("Track " + std::to_string(p * kTextsPerPanel + i) + ": best 98.7%");
                graphics.push_back(text);
            }
        }
        // Warm: every mesh, batch and scratch list at its size.
        for (int i = 0; i < 3; ++i) DrawnFrame();
        return canvas->batches() != nullptr;
    }
    // A frame, and the batches its draw would ask for.
    void DrawnFrame() {
        engine::Engine::StepFrame(1.0 / 60.0);
        canvas->batches();
    }
};

enum class Change { None, Colour, Everything };

void RunCanvas(benchmark::State& state, Change change) {
    if (!bench::BootVirtualEngine(state)) return;
    {
        Menu menu;
        if (!menu.Build()) {
            state.SkipWithError("the canvas was not batched");
            engine::Engine::Shutdown();
            return;
        }
        if (!menu.font) state.SetLabel("no DejaVu font: texts draw nothing");
        engine::CanvasRenderer* faded = menu.images[7]->canvasRenderer();
        // One frame of each change before counting, so lists have grown to it.
        faded->SetAlpha(0.5f);
        for (engine::Graphic* g : menu.graphics) g->SetVerticesDirty();
        menu.DrawnFrame();
        const std::uint64_t rebuiltBefore = menu.canvas->batches()->rebuildCount();
        const std::int64_t allocationsBefore = bench::Allocations();
        double cpu = 0.0;
        int frame = 0;
        for (auto _ : state) {
            const double start = ThreadSeconds();
            ++frame;
            if (change == Change::Colour) faded->SetAlpha(0.25f + 0.5f * static_cast<float>(frame % 2));
            if (change == Change::Everything)
                for (engine::Graphic* g : menu.graphics) g->SetVerticesDirty();
            menu.DrawnFrame();
            cpu += ThreadSeconds() - start;
        }
        const std::int64_t allocations = bench::Allocations() - allocationsBefore;
        const double frames = static_cast<double>(state.iterations());
        const double rebuilds = static_cast<double>(menu.canvas->batches()->rebuildCount() - rebuiltBefore);
        state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0 / frames);
        state.counters["rebuilds"] = benchmark::Counter(rebuilds / frames);
        state.counters["batches"] = menu.canvas->batches()->batchCount();
        if (change == Change::None && rebuilds > 0) state.SkipWithError("an unchanged canvas was rebuilt");
        if (change != Change::None && rebuilds != frames) state.SkipWithError("a changed canvas was not rebuilt");
        if (change == Change::Everything) state.counters["allocations"] = static_cast<double>(allocations);
        else bench::ReportAllocations(state, allocations, "a warm canvas frame allocated");
    }
    engine::Engine::Shutdown();
}

void BM_CanvasUnchanged(benchmark::State& state) { RunCanvas(state, Change::None); }
void BM_CanvasColourChange(benchmark::State& state) { RunCanvas(state, Change::Colour); }
void BM_CanvasEverythingRebuilt(benchmark::State& state) { RunCanvas(state, Change::Everything); }
BENCHMARK(BM_CanvasUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasColourChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasEverythingRebuilt)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
