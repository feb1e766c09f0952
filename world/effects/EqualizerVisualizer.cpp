// The bar equaliser.
#include "world/effects/EqualizerVisualizer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonTraits.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/VertexHelper.h"
#include "framework/game/ColorPalette.h"
#include "framework/game/GlobalReferences.h"
#include "play/audio/SpectrumProcessor.h"

namespace vurn {
namespace {

// Property ids are looked up once here rather than by name on every frame.
const int kColorId = engine::PropertyToID("_Color");
const int kOutsideColorId = engine::PropertyToID("_OutsideColor");

// White without a palette or with an empty one. The index is clamped, so 5 in a palette of four
// colours picks the last and -1 the first.
engine::Color PaletteColor(const ColorPalette* palette, int index) {
    const std::vector<engine::Color>* colors = palette ? palette->Colors() : nullptr;
    if (!colors || colors->empty()) return engine::Color(1, 1, 1, 1);
    return (*colors)[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(colors->size()) - 1))];
}

} // namespace

// Copies the lists that GenerateMesh points it at; they belong to the EqualizerVisualizer, which
// must outlive their use here. Vertices are plain white with zero texture coordinates, and an
// incomplete triple at the end of tris is dropped.
void EqualizerVisualizerUIHelper::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    if (!verts || !tris) return;
    for (const engine::Vector3& v : *verts) vh.AddVert(v, engine::Color32(255, 255, 255, 255), engine::Vector2());
    for (std::size_t i = 0; i + 2 < tris->size(); i += 3) vh.AddTriangle((*tris)[i], (*tris)[i + 1], (*tris)[i + 2]);
}

// Defined here because the header only forward-declares Mesh, and destroying the unique_ptr needs
// the complete type.
EqualizerVisualizer::EqualizerVisualizer() = default;
EqualizerVisualizer::~EqualizerVisualizer() = default;

// Zero without a processor, which makes GenerateMesh build a mesh of no bars.
int EqualizerVisualizer::SmoothedBandCount() const {
    SpectrumProcessor* processor = SpectrumProcessor::Instance();
    return processor ? static_cast<int>(processor->bandsLeft.smoothedBands.size()) : 0;
}

// The start range is a fraction of the list: 0.25 of 64 bands starts at band 16.
int EqualizerVisualizer::FirstBand(int bandCount) const {
    return static_cast<int>(std::floor(spectrumStartRange * static_cast<float>(bandCount)));
}

// Rebuilds everything that depends on the band count: the drawing component, bar widths, vertices
// and triangles. Replacing mesh destroys the previous one, so the renderer has to be pointed at
// the new one at the end.
void EqualizerVisualizer::GenerateMesh() {
    mesh = std::make_unique<engine::Mesh>(gameObject()->GetName() + "EQMesh");
    engine::GameObject* object = gameObject();
    // Each mode removes the other's component and clears its handle, so one object is not drawn
    // twice. Later code tells the modes apart by which handle is set, not by uiMode.
    if (uiMode) {
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>()) engine::DestroyImmediate(renderer);
        meshRenderer = nullptr;
        auto* helper = object->GetComponent<EqualizerVisualizerUIHelper>();
        if (!helper) helper = object->AddComponent<EqualizerVisualizerUIHelper>();
        uiVisualizer = helper;
        if (helper) helper->SetMaterial(material.Get());
    } else {
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = object->AddComponent<engine::MeshRenderer>();
        if (auto* helper = object->GetComponent<EqualizerVisualizerUIHelper>()) engine::DestroyImmediate(helper);
        uiVisualizer = nullptr;
        meshRenderer = renderer;
        if (renderer) renderer->SetSharedMaterial(material.Get());
    }

    // One bar stands for one band, with no averaging: 64 bands over the full range with a limit of
    // 32 show just the first 32. A finish before the start gives no bars.
    const int bandCount = SmoothedBandCount();
    const int shown = static_cast<int>(std::floor((spectrumFinishRange - spectrumStartRange) * static_cast<float>(bandCount)));
    const int bars = std::max(0, std::min(shown, visualizedBandCount));
    normalizedTotalWidth = bars > 0 ? 1.0f / static_cast<float>(bars) : 0.0f;
    // The bars share a total width of 1. With 32 bars, width 0.1 and spacing 0.01, each slot is
    // 0.03125 wide and the bar fills 0.1 / 0.11 of it, about 0.0284. The test avoids dividing by
    // zero.
    normalizedBandWidth = bandWidth + bandSpacing != 0.0f
                              ? normalizedTotalWidth * bandWidth / (bandWidth + bandSpacing)
                              : normalizedTotalWidth;
    // Four vertices per bar, a layout BarCount and Update rely on: bottom left, top left, top
    // right, bottom right. Bars start flat at height 0.
    verts.assign(static_cast<std::size_t>(bars) * 4, engine::Vector3());
    tris.clear();
    tris.reserve(static_cast<std::size_t>(bars) * 6);
    for (int i = 0; i < bars; ++i) {
        const float left = static_cast<float>(i) * normalizedTotalWidth;
        const float right = left + normalizedBandWidth;
        auto at = [&](int corner) -> engine::Vector3& { return verts[static_cast<std::size_t>(4 * i + corner)]; };
        at(0) = at(1) = engine::Vector3(left, 0, 0);
        at(2) = at(3) = engine::Vector3(right, 0, 0);
        tris.insert(tris.end(), {4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 2, 4 * i + 3, 4 * i});
    }
    mesh->SetVertices(verts);
    static_cast<void>(mesh->SetTriangles(tris));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // The helper gets pointers to the member vectors, so later height changes reach it without
    // copying, but it must be told to rebuild.
    if (uiVisualizer) {
        uiVisualizer->verts = &verts;
        uiVisualizer->tris = &tris;
        uiVisualizer->SetVerticesDirty();
    }
    if (meshRenderer) meshRenderer->mesh = mesh.get();
}

void EqualizerVisualizer::Start() {
    GenerateMesh();
    propertyBlock = engine::MaterialPropertyBlock();
}

// Rewrites the bar heights in place; the triangles stay as GenerateMesh left them.
void EqualizerVisualizer::Update() {
    SpectrumProcessor* processor = SpectrumProcessor::Instance();
    if (!processor) return;
    const std::span<const float> bands = processor->smoothedBands();
    if (bands.empty()) return;
    const int bandCount = static_cast<int>(bands.size());
    // The remembered count starts at 0, so the first non-empty band list always lands here. That
    // guarantees a mesh exists before the vertices are assigned below; the bars stay flat until
    // the next update.
    if (bandCount != lastSpectrumProcessorBandCount) {
        lastSpectrumProcessorBandCount = bandCount;
        GenerateMesh();
        return;
    }
    const int start = FirstBand(bandCount);
    // The cap makes loud passages exceed maxHeight: at an observed volume of 1, a band of 0.9
    // becomes 0.9 / 0.75 = 1.2 times it. A volume of 0 skips the division.
    const float volume = std::min(processor->maxVolumeObserved, 0.75f);
    for (int i = 0; i < BarCount(); ++i) {
        const int band = start + i;
        float v = band >= 0 && band < bandCount ? bands[static_cast<std::size_t>(band)] : 0.0f;
        if (normalizedHeightAgainstVolume && volume > 0.0f) v /= volume;
        const float h = v * maxHeight;
        const float left = static_cast<float>(i) * normalizedTotalWidth;
        const float right = left + normalizedBandWidth;
        // Double-sided bars also reach below the base line: height 2 at scale 0.1 goes down to
        // -0.2.
        const float low = doubleSided ? -(doubleSidedHeightScale * h) : 0.0f;
        verts[static_cast<std::size_t>(4 * i)] = engine::Vector3(left, low, 0);
        verts[static_cast<std::size_t>(4 * i + 1)] = engine::Vector3(left, h, 0);
        verts[static_cast<std::size_t>(4 * i + 2)] = engine::Vector3(right, h, 0);
        verts[static_cast<std::size_t>(4 * i + 3)] = engine::Vector3(right, low, 0);
    }
    mesh->AssignVertices(verts);
    if (uiVisualizer) uiVisualizer->SetVerticesDirty();
    // Palette colours go only to the mesh renderer; the interface graphic keeps its white vertices
    // and its material.
    if (meshRenderer) {
        const ColorPalette* palette = colorPalette.Get();
        if (!palette)
            if (GlobalReferences* references = GlobalReferences::Instance())
                palette = references->mainColorPalette.assetWithoutLoading();
        propertyBlock.SetColor(kColorId, PaletteColor(palette, insideColorPaletteIndex));
        propertyBlock.SetColor(kOutsideColorId, PaletteColor(palette, outsideColorPaletteIndex));
        meshRenderer->SetPropertyBlock(propertyBlock);
    }
}

// Of these settings, material, widths, band limit and finish range take effect only when
// GenerateMesh runs, while heights, colours and the start range are read on each update.
void EqualizerVisualizer::DescribeFields(engine::FieldList<EqualizerVisualizer>& f) {
    f.Add("uiMode", &EqualizerVisualizer::uiMode);
    f.Add("maxHeight", &EqualizerVisualizer::maxHeight);
    f.Add("bandSpacing", &EqualizerVisualizer::bandSpacing);
    f.Add("bandWidth", &EqualizerVisualizer::bandWidth);
    f.Add("material", &EqualizerVisualizer::material);
    f.Add("colorPalette", &EqualizerVisualizer::colorPalette);
    f.Add("insideColorPaletteIndex", &EqualizerVisualizer::insideColorPaletteIndex);
    f.Add("outsideColorPaletteIndex", &EqualizerVisualizer::outsideColorPaletteIndex);
    f.Add("visualizedBandCount", &EqualizerVisualizer::visualizedBandCount);
    f.Add("doubleSided", &EqualizerVisualizer::doubleSided);
    f.Add("doubleSidedHeightScale", &EqualizerVisualizer::doubleSidedHeightScale);
    f.Add("normalizedHeightAgainstVolume", &EqualizerVisualizer::normalizedHeightAgainstVolume);
    f.Add("spectrumStartRange", &EqualizerVisualizer::spectrumStartRange);
    f.Add("spectrumFinishRange", &EqualizerVisualizer::spectrumFinishRange);
}

} // namespace vurn
