#pragma once
// The settings of rich text that are stored as numbers: style flags,
// alignment codes (a horizontal bit combined with a vertical bit), overflow
// modes, and the kinds of element a laid-out text holds.
#include <cstdint>

#include "engine/EnumNames.h"

namespace engine {

// Flags; Bold, Italic, LowerCase and UpperCase change the layout, the others
// are kept for whoever reads them.
enum class FontStyles : std::int32_t {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
    Superscript = 128,
    Subscript = 256,
    Highlight = 512,
};
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasStyle(FontStyles value, FontStyles flag) { return (value & flag) == flag && flag != FontStyles::Normal; }

// Geometry centres each line on its glyphs' extent instead of its advance.
enum class HorizontalAlignmentOptions : std::int32_t {
    Left = 1,
    Center = 2,
    Right = 4,
    Justified = 8,
    Flush = 16,
    Geometry = 32,
};

// Baseline puts the first line's baseline on the rectangle's middle; Geometry
// (the midline) centres the glyphs' extent; Capline centres the span from the
// first line's cap height to the last line's baseline.
enum class VerticalAlignmentOptions : std::int32_t {
    Top = 256,
    Middle = 512,
    Bottom = 1024,
    Baseline = 2048,
    Geometry = 4096,
    Capline = 8192,
};

// Every combination of one horizontal and one vertical option.
enum class TextAlignmentOptions : std::int32_t {
    TopLeft = 257,
    Top = 258,
    TopRight = 260,
    TopJustified = 264,
    TopFlush = 272,
    TopGeoAligned = 288,
    Left = 513,
    Center = 514,
    Right = 516,
    Justified = 520,
    Flush = 528,
    CenterGeoAligned = 544,
    BottomLeft = 1025,
    Bottom = 1026,
    BottomRight = 1028,
    BottomJustified = 1032,
    BottomFlush = 1040,
    BottomGeoAligned = 1056,
    BaselineLeft = 2049,
    Baseline = 2050,
    BaselineRight = 2052,
    BaselineJustified = 2056,
    BaselineFlush = 2064,
    BaselineGeoAligned = 2080,
    MidlineLeft = 4097,
    Midline = 4098,
    MidlineRight = 4100,
    MidlineJustified = 4104,
    MidlineFlush = 4112,
    MidlineGeoAligned = 4128,
    CaplineLeft = 8193,
    Capline = 8194,
    CaplineRight = 8196,
    CaplineJustified = 8200,
    CaplineFlush = 8208,
    CaplineGeoAligned = 8224,
};

// The parts of an alignment code; a code without a valid part reads as Left / Top.
constexpr HorizontalAlignmentOptions HorizontalOf(TextAlignmentOptions alignment) {
    const std::int32_t h = static_cast<std::int32_t>(alignment) & 0xFF;
    const bool single = h == 1 || h == 2 || h == 4 || h == 8 || h == 16 || h == 32;
    return single ? static_cast<HorizontalAlignmentOptions>(h) : HorizontalAlignmentOptions::Left;
}
constexpr VerticalAlignmentOptions VerticalOf(TextAlignmentOptions alignment) {
    const std::int32_t v = static_cast<std::int32_t>(alignment) & 0xFF00;
    const bool single = v == 256 || v == 512 || v == 1024 || v == 2048 || v == 4096 || v == 8192;
    return single ? static_cast<VerticalAlignmentOptions>(v) : VerticalAlignmentOptions::Top;
}
constexpr TextAlignmentOptions Combine(HorizontalAlignmentOptions h, VerticalAlignmentOptions v) {
    return static_cast<TextAlignmentOptions>(static_cast<std::int32_t>(h) | static_cast<std::int32_t>(v));
}

// What happens to text that does not fit the rectangle's height (and, without
// word wrapping, its width): drawn anyway, cut off, or cut with an ellipsis.
enum class TextOverflowModes : std::int32_t { Overflow = 0, Ellipsis = 1, Truncate = 3 };

enum class RichTextElementType : std::int32_t { Character = 0, Sprite = 1 };

template <>
struct EnumNames<FontStyles> {
    static constexpr EnumEntry<FontStyles> table[] = {
        {FontStyles::Normal, "Normal"},
        {FontStyles::Bold, "Bold"},
        {FontStyles::Italic, "Italic"},
        {FontStyles::Underline, "Underline"},
        {FontStyles::LowerCase, "LowerCase"},
        {FontStyles::UpperCase, "UpperCase"},
        {FontStyles::SmallCaps, "SmallCaps"},
        {FontStyles::Strikethrough, "Strikethrough"},
        {FontStyles::Superscript, "Superscript"},
        {FontStyles::Subscript, "Subscript"},
        {FontStyles::Highlight, "Highlight"},
    };
};

template <>
struct EnumNames<HorizontalAlignmentOptions> {
    static constexpr EnumEntry<HorizontalAlignmentOptions> table[] = {
        {HorizontalAlignmentOptions::Left, "Left"},
        {HorizontalAlignmentOptions::Center, "Center"},
        {HorizontalAlignmentOptions::Right, "Right"},
        {HorizontalAlignmentOptions::Justified, "Justified"},
        {HorizontalAlignmentOptions::Flush, "Flush"},
        {HorizontalAlignmentOptions::Geometry, "Geometry"},
    };
};

template <>
struct EnumNames<VerticalAlignmentOptions> {
    static constexpr EnumEntry<VerticalAlignmentOptions> table[] = {
        {VerticalAlignmentOptions::Top, "Top"},
        {VerticalAlignmentOptions::Middle, "Middle"},
        {VerticalAlignmentOptions::Bottom, "Bottom"},
        {VerticalAlignmentOptions::Baseline, "Baseline"},
        {VerticalAlignmentOptions::Geometry, "Geometry"},
        {VerticalAlignmentOptions::Capline, "Capline"},
    };
};

template <>
struct EnumNames<TextAlignmentOptions> {
    using A = TextAlignmentOptions;
    static constexpr EnumEntry<A> table[] = {
        {A::TopLeft, "TopLeft"},
        {A::Top, "Top"},
        {A::TopRight, "TopRight"},
        {A::TopJustified, "TopJustified"},
        {A::TopFlush, "TopFlush"},
        {A::TopGeoAligned, "TopGeoAligned"},
        {A::Left, "Left"},
        {A::Center, "Center"},
        {A::Right, "Right"},
        {A::Justified, "Justified"},
        {A::Flush, "Flush"},
        {A::CenterGeoAligned, "CenterGeoAligned"},
        {A::BottomLeft, "BottomLeft"},
        {A::Bottom, "Bottom"},
        {A::BottomRight, "BottomRight"},
        {A::BottomJustified, "BottomJustified"},
        {A::BottomFlush, "BottomFlush"},
        {A::BottomGeoAligned, "BottomGeoAligned"},
        {A::BaselineLeft, "BaselineLeft"},
        {A::Baseline, "Baseline"},
        {A::BaselineRight, "BaselineRight"},
        {A::BaselineJustified, "BaselineJustified"},
        {A::BaselineFlush, "BaselineFlush"},
        {A::BaselineGeoAligned, "BaselineGeoAligned"},
        {A::MidlineLeft, "MidlineLeft"},
        {A::Midline, "Midline"},
        {A::MidlineRight, "MidlineRight"},
        {A::MidlineJustified, "MidlineJustified"},
        {A::MidlineFlush, "MidlineFlush"},
        {A::MidlineGeoAligned, "MidlineGeoAligned"},
        {A::CaplineLeft, "CaplineLeft"},
        {A::Capline, "Capline"},
        {A::CaplineRight, "CaplineRight"},
        {A::CaplineJustified, "CaplineJustified"},
        {A::CaplineFlush, "CaplineFlush"},
        {A::CaplineGeoAligned, "CaplineGeoAligned"},
    };
};

template <>
struct EnumNames<TextOverflowModes> {
    static constexpr EnumEntry<TextOverflowModes> table[] = {
        {TextOverflowModes::Overflow, "Overflow"},
        {TextOverflowModes::Ellipsis, "Ellipsis"},
        {TextOverflowModes::Truncate, "Truncate"},
    };
};

template <>
struct EnumNames<RichTextElementType> {
    static constexpr EnumEntry<RichTextElementType> table[] = {
        {RichTextElementType::Character, "Character"},
        {RichTextElementType::Sprite, "Sprite"},
    };
};

} // namespace engine
