/*
 * Defines two integer-backed enums and, for each, a table that pairs its enumerators with their
 * names. Nothing here ties a table to its enum, so a new enumerator needs its own row.
 */
#pragma once
// How a menu is navigated, and the direction single-axis input moves its selection.

#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

enum class NavigationType : std::int32_t {
    None = 0,
    AxisSubmitCancel = 1,
    Glyph_Or_AxisSubmitCancel = 2,
    Glyph = 3,
    MouseOnly = 4,
};

enum class NavigationAxis : std::int32_t {
    Vertical = 0,
    Horizontal = 1,
};

} // namespace vurn

// Specialised at global scope because the primary template belongs to engine, not vurn; it must be
// visible before code uses the names.
template <>
struct engine::EnumNames<vurn::NavigationType> {
    using E = vurn::NavigationType;
    static constexpr EnumEntry<E> table[] = {
        {E::None, "None"},
        {E::AxisSubmitCancel, "AxisSubmitCancel"},
        {E::Glyph_Or_AxisSubmitCancel, "Glyph_Or_AxisSubmitCancel"},
        {E::Glyph, "Glyph"},
        {E::MouseOnly, "MouseOnly"},
    };
};

template <>
struct engine::EnumNames<vurn::NavigationAxis> {
    using E = vurn::NavigationAxis;
    static constexpr EnumEntry<E> table[] = {{E::Vertical, "Vertical"}, {E::Horizontal, "Horizontal"}};
};
