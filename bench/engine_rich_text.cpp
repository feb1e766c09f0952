// A 100-character rich text regenerating its mesh: two sizes, a colour, a
// bold word, a monospaced number and a tinted sprite, on the built-in font,
// laid out, shaped, meshed and handed to its world mesh. A regeneration of a
// warm text must allocate nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/HeadlessEngine.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextMesh.h"

namespace {

constexpr const char* kText =
    "<size=30>Level 12</size> <color=#FFCC00>Gold <mspace=0.6em>12,345</mspace></color> "
    "<sprite name=\"Coin\" tint=1> <b>Perfect</b> streak of 128 notes. Keep the wheel turning to the end! Well played!!";

void BM_RichTextRegeneration(benchmark::State& state) {
    if (!bench::BootVirtualEngine(state)) return;
    {
        auto sheet = std::make_unique<engine::Texture2D>(64, 32, engine::TextureFormat::RGBA32);
        auto sprites = std::make_unique<engine::RichTextSpriteAsset>("TourSprites");
        sprites->spriteSheet = sheet.get();
        sprites->spriteCharacterTable = {{"Coin", engine::Rect(0, 0, 32, 32), engine::Vector2(0, 28), 32.0f, 1.0f}};
        auto* go = engine::GameObject::Create("text", nullptr, engine::TransformKind::Rect);
        dynamic_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(engine::Vector2(40, 10));
        auto* text = go->AddComponent<engine::RichTextMesh>();
        text->SetSpriteAsset(sprites.get());
        text->SetFontSize(20.0f);
        text->SetText(kText);
        text->ForceMeshUpdate();
        if (!engine::RichTextFontAsset::Default() || text->textInfo().visibleCharacterCount == 0) {
            state.SkipWithError("no default font: the build copies DejaVu into the streaming assets");
        } else {
            text->ForceMeshUpdate();  // every buffer at its size
            const std::int64_t allocationsBefore = bench::Allocations();
            for (auto _ : state) text->ForceMeshUpdate();
            const std::int64_t allocations = bench::Allocations() - allocationsBefore;
            state.counters["characters"] = text->textInfo().characterCount;
            state.counters["sub_meshes"] = text->textInfo().materialCount;
            bench::ReportAllocations(state, allocations, "a warm rich text allocated while regenerating");
            // Per regeneration.
            state.counters["allocations"] =
                static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
        }
    }
    engine::Engine::Shutdown();
}
BENCHMARK(BM_RichTextRegeneration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
