// GradientEvaluator: layer weights and the weighted walk through the remapping layers.
#include "render/gradients/GradientEvaluator.h"

#include "engine/content/Json.h"
#include "engine/math/Mathf.h"

namespace vurn {

using Mapping = GradientSourceRemapping::GradientMapping;

void GradientEvaluator::GradientMappingLayer::DescribeFields(engine::FieldList<GradientMappingLayer>& f) {
    f.Add("baseRemapping", &GradientMappingLayer::baseRemapping);
    f.Add("remapping", &GradientMappingLayer::remapping);
}

void GradientEvaluator::DescribeFields(engine::FieldList<GradientEvaluator>& f) {
    f.Add("gradients", &GradientEvaluator::gradients);
    f.Add("mappingLayers", &GradientEvaluator::mappingLayers);
    f.Add("indexOffset", &GradientEvaluator::indexOffset);
    f.Add("weights", &GradientEvaluator::weights);
    f.Add("weights_Layer2", &GradientEvaluator::weights_Layer2);
    f.Add("weights_Layer3", &GradientEvaluator::weights_Layer3);
    f.Add("weights_Layer4", &GradientEvaluator::weights_Layer4);
}

// Turns a layer's three sliders into four shares. The base share is what the sliders leave over,
// so with all three at 0 the base mapping has the full weight.
std::array<float, 4> GradientEvaluator::GetWeightsForLayer(int layer) const {
    const engine::Vector3* w = nullptr;
    switch (layer) {
    case 0: w = &weights; break;
    case 1: w = &weights_Layer2; break;
    case 2: w = &weights_Layer3; break;
    case 3: w = &weights_Layer4; break;
    default: return {0, 0, 0, 0};
    }
    // Clamping keeps negative weights out of the sum and stops a large one from making the base
    // share negative.
    const float w1 = engine::Mathf::Clamp01(w->x), w2 = engine::Mathf::Clamp01(w->y), w3 = engine::Mathf::Clamp01(w->z);
    // Sliders (0.5, 0, 0) give a base of 0.5 and the result (0.5, 0.5, 0, 0). Sliders (1, 1, 0)
    // give a base of 0 and a sum of 2, so the result is (0, 0.5, 0.5, 0).
    const float w0 = (1 - w1) * (1 - w2) * (1 - w3);
    // Never 0: w0 is 1 when the others are, and any other weight at 1 adds 1.
    const float sum = w0 + w1 + w2 + w3;
    return {w0 / sum, w1 / sum, w2 / sum, w3 / sum};
}

// Works depth first: the parent mapping passes through this layer's base remapping, then through
// each weighted slot, and goes on to the next layer. The last layer reads the palette, and the
// colours are blended on the way back up.
GradientEffectColors GradientEvaluator::GetGradientColorForLayer(int layer, const Mapping& parent) const {
    static const GradientMappingLayer empty;
    const int layerCount = static_cast<int>(mappingLayers.size());
    // A layer outside the list uses the shared empty layer, which has no remappings and so passes
    // the parent mapping on unchanged.
    const GradientMappingLayer& data = layer >= 0 && layer < layerCount ? mappingLayers[static_cast<size_t>(layer)] : empty;
    const Mapping m = GradientSourceRemappingExtensions::ApplyMapping(data.baseRemapping.Get(), parent);
    const engine::Color zero(0, 0, 0, 0);
    GradientEffectColors sum{zero, zero, zero, zero};
    const std::array<float, 4> w = GetWeightsForLayer(layer);
    const GradientSource* source = gradients.Get();
    for (size_t i = 0; i < 4; ++i) {
        // Skipping a zero weight saves the whole branch of layers below it. With four slots per
        // layer the work can grow fourfold with each one, so this matters for cost.
        if (!(w[i] > 0.0f)) continue;
        // The slot list may be shorter than four; a missing slot applies no remapping beyond the
        // layer's base.
        const GradientSourceRemapping* r = i < data.remapping.size() ? data.remapping[i].Get() : nullptr;
        const Mapping mi = GradientSourceRemappingExtensions::ApplyMapping(r, m);
        GradientEffectColors colors;
        // With two layers, layer 0 recurses and layer 1 reads the palette. With none, the test is
        // 0 >= -1, so layer 0 reads the palette directly.
        if (layer >= layerCount - 1)
            colors = source ? source->GetGradient(mi) : GradientEffectColors{zero, zero, zero, zero};
        else
            colors = GetGradientColorForLayer(layer + 1, mi);
        sum = sum + colors * w[i];
    }
    return sum;
}

GradientEffectColors GradientEvaluator::Evaluate(int index) const {
    // White is neutral where the result is multiplied into other colours, so an evaluator without
    // a palette leaves GradientMeshEffect's own corners unchanged.
    if (!gradients.Get()) return GradientEffectColors::AllWhite;
    // With an offset of 4, index 2 starts as entry 6; the remappings of the layers may still send
    // it to another entry.
    return GetGradientColorForLayer(0, Mapping::DefaultForIndex(indexOffset + index));
}

} // namespace vurn
