#pragma once
// Sets of colours, one of them current.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"

namespace vurn {

// Sets of colours, one of them current; the global references hold the main one.
class ColorPalette : public engine::Asset {
public:
    struct ColorsArray {
        std::vector<engine::Color> colors;

        static void DescribeFields(engine::FieldList<ColorsArray>& f) { f.Add("colors", &ColorsArray::colors); }
    };

    int currentPaletteIndex = 0;
    std::vector<ColorsArray> colorArrays;

    // The current set, its index clamped into the list; null when there are no sets.
    const std::vector<engine::Color>* Colors() const;

    static void DescribeFields(engine::FieldList<ColorPalette>& f) {
        f.Base<engine::Asset>();
        f.Add("currentPaletteIndex", &ColorPalette::currentPaletteIndex);
        f.Add("colorArrays", &ColorPalette::colorArrays);
    }
};

namespace detail {
inline const engine::RegisterType<ColorPalette, engine::Asset> colorPaletteRegistration{"vurn::ColorPalette"};
} // namespace detail

} // namespace vurn
