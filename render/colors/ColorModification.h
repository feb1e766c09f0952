#pragma once
// One palette colour turned into one gameplay colour.
#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"

namespace vurn {

// Derives one gameplay colour from a palette colour: offsets in hue,
// saturation, lightness and alpha, and a brightness exponent.
struct ColorModification {
    enum class ModifyFromColor : std::int32_t { BaseColor = 0, Pretend = 1 };

    // Degrees added to the hue.
    int hueOffset = 0;
    float saturationOffset = 0.0f;
    float lightnessOffset = 0.0f;
    float alphaOffset = 0.0f;
    // Red, green and blue are multiplied by 2 to this power.
    float intensity = 0.0f;
    ModifyFromColor modifyFromColor = ModifyFromColor::BaseColor;

    engine::Color ApplyToColor(engine::Color baseColor, engine::Color pretendingColor) const;

    static void DescribeFields(engine::FieldList<ColorModification>& f);
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::ColorModification::ModifyFromColor> {
    static constexpr engine::EnumEntry<vurn::ColorModification::ModifyFromColor> table[] = {
        {vurn::ColorModification::ModifyFromColor::BaseColor, "BaseColor"},
        {vurn::ColorModification::ModifyFromColor::Pretend, "Pretend"}};
};
