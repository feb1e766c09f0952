#pragma once
// A graph of one coloured bar per sample, built in its own mesh.
#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/content/TypeRegistry.h"
#include "ui/graphs/AnimatedGraph.h"

namespace vurn {

class AnimatedBarGraph : public AnimatedGraph {
public:
    enum class AnimationMode : std::int32_t { TaperIn = 0, NormalizeAgainstBars = 1, NormalizeAgainstValue = 2 };

    AnimationMode normalizationMode = AnimationMode::NormalizeAgainstBars;

    // The value bar i shows at the clock's time, by the mode.
    float ShownValue(int i) const;

    static void DescribeFields(engine::FieldList<AnimatedBarGraph>& f);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

namespace detail {
inline const engine::RegisterType<AnimatedBarGraph, engine::MaskableGraphic> animatedBarGraphRegistration{
    "vurn::AnimatedBarGraph"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::AnimatedBarGraph::AnimationMode> {
    using E = vurn::AnimatedBarGraph::AnimationMode;
    static constexpr EnumEntry<E> table[] = {
        {E::TaperIn, "TaperIn"}, {E::NormalizeAgainstBars, "NormalizeAgainstBars"},
        {E::NormalizeAgainstValue, "NormalizeAgainstValue"}};
};
