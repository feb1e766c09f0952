#pragma once
// Picks a corner gradient from a palette through up to four layers of weighted
// remappings, so one palette can be recoloured, flipped and blended per menu.
#include <array>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "render/colors/GradientEffectColors.h"
#include "render/gradients/GradientSourceRemapping.h"

namespace vurn {

class GradientEvaluator : public engine::MonoBehaviour {
public:
    struct GradientMappingLayer {
        engine::Handle<GradientSourceRemapping> baseRemapping;
        // Element 0 belongs to the base weight, 1-3 to the three weight components.
        std::vector<engine::Handle<GradientSourceRemapping>> remapping;

        static void DescribeFields(engine::FieldList<GradientMappingLayer>& f);
    };

    engine::Handle<GradientSource> gradients;
    std::vector<GradientMappingLayer> mappingLayers;
    int indexOffset = 0;
    engine::Vector3 weights;
    engine::Vector3 weights_Layer2;
    engine::Vector3 weights_Layer3;
    engine::Vector3 weights_Layer4;

    // White without a palette; else the palette entry indexOffset + index through the layers.
    GradientEffectColors Evaluate(int index) const;
    // (base, w1, w2, w3) summing to 1; all zero beyond the fourth layer.
    std::array<float, 4> GetWeightsForLayer(int layer) const;
    GradientEffectColors GetGradientColorForLayer(int layer, const GradientSourceRemapping::GradientMapping& parent) const;

    static void DescribeFields(engine::FieldList<GradientEvaluator>& f);
};

namespace detail {
inline const engine::RegisterType<GradientEvaluator, engine::MonoBehaviour> gradientEvaluatorRegistration{
    "vurn::GradientEvaluator"};
} // namespace detail

} // namespace vurn
