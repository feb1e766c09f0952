/*
 * Provides an exact 2D vector of ints for grid positions and sizes. Arithmetic stays in int, so
 * the caller has to keep results in range, and equality has no tolerance. Going to Vector2 is an
 * explicit cast or a named call; coming back requires choosing floor, ceiling or rounding, each
 * done by Mathf.
 */
#pragma once
// A two-component integer vector.
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    int& operator[](int i) { return i == 0 ? x : y; }
    // Any index but 0 reads y.
    int operator[](int i) const { return i == 0 ? x : y; }
    void Set(int newX, int newY) { x = newX; y = newY; }

    // Explicit because a float holds integers exactly only up to 16777216 in magnitude; 16777217
    // loses its last unit.
    explicit constexpr operator Vector2() const { return Vector2(float(x), float(y)); }
    constexpr Vector2 ToVector2() const { return Vector2(float(x), float(y)); }

    // The sum is formed in int and must not overflow. Components up to 32767 in magnitude fit, as
    // 2 * 32767 * 32767 is 2147352578.
    int sqrMagnitude() const { return x * x + y * y; }
    // The conversion to float comes after the int sum, so the range limit of sqrMagnitude applies
    // here too.
    float magnitude() const { return std::sqrt(float(x * x + y * y)); }

    static float Distance(Vector2Int a, Vector2Int b) {
        // Converts before squaring, so only the differences have to fit in an int, not their
        // squares.
        float dx = float(a.x - b.x), dy = float(a.y - b.y);
        return std::sqrt(dx * dx + dy * dy);
    }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return Vector2Int(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return Vector2Int(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
    }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return Vector2Int(a.x * b.x, a.y * b.y); }
    void Clamp(Vector2Int min, Vector2Int max) {
        // Expects min <= max on each axis; both bounds are allowed results, so with 0 and 10, -3
        // becomes 0 and 12 becomes 10.
        x = x < min.x ? min.x : (x > max.x ? max.x : x);
        y = y < min.y ? min.y : (y > max.y ? max.y : y);
    }
    // Out-of-range and NaN components saturate as Mathf's conversions do.
    static Vector2Int FloorToInt(Vector2 v) { return Vector2Int(Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)); }
    // Rounds towards positive infinity: 1.2 becomes 2 and -1.5 becomes -1, where FloorToInt gives
    // 1 and -2.
    static Vector2Int CeilToInt(Vector2 v) { return Vector2Int(Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)); }
    // Halves to the even neighbour.
    static Vector2Int RoundToInt(Vector2 v) { return Vector2Int(Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)); }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return Vector2Int(a.x + b.x, a.y + b.y); }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return Vector2Int(a.x - b.x, a.y - b.y); }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return Vector2Int(a.x * b.x, a.y * b.y); }
    friend constexpr Vector2Int operator-(Vector2Int a) { return Vector2Int(-a.x, -a.y); }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return Vector2Int(a.x * d, a.y * d); }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return Vector2Int(a.x * d, a.y * d); }
    // Integer division truncates towards zero, so (-3, 3) / 2 is (-1, 1), unlike flooring. The
    // divisor must not be zero.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return Vector2Int(a.x / d, a.y / d); }
    Vector2Int& operator+=(Vector2Int o) { x += o.x; y += o.y; return *this; }
    Vector2Int& operator-=(Vector2Int o) { x -= o.x; y -= o.y; return *this; }
    // Exact and therefore transitive, so it can back a lookup key, which the tolerant Vector2
    // equality cannot.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
};

// Defined after the struct, since a constexpr object needs the complete type.
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

} // namespace engine
