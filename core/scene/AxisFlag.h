#pragma once
// Flags naming the axes x, y and z, with their bit operators.

namespace vurn {

enum class AxisFlag : int {
    None = 0,
    X = 1,
    Y = 2,
    Z = 4,
    XY = 3,
    All = 7,
};

constexpr AxisFlag operator|(AxisFlag a, AxisFlag b) { return static_cast<AxisFlag>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr AxisFlag operator&(AxisFlag a, AxisFlag b) { return static_cast<AxisFlag>(static_cast<int>(a) & static_cast<int>(b)); }
// True when every bit of flag is set in value.
constexpr bool HasAxis(AxisFlag value, AxisFlag flag) { return (value & flag) == flag; }

} // namespace vurn
