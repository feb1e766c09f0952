#pragma once
// Float constants and the scalar primitives the value types are built on.
#include <cmath>
#include <limits>

namespace engine {

// Float constants and the few scalar primitives the value types are built on.
// Game code uses vurn::MathUtils, whose scalar primitives call these, so both
// layers share one definition of each.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = 0.0174532924f;
    static constexpr float Rad2Deg = 57.29578f;
    // Smallest positive (denormal) float, as the engine reports it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // 0 below 0, else the smaller of v and 1 (so NaN gives 1).
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v < 1.0f ? v : 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // 1 for zero and positive values, -1 otherwise (NaN included).
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Signed difference b - a in (-180, 180] degrees.
    static float DeltaAngle(float a, float b) {
        float d = Repeat(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float MoveTowards(float v, float target, float maxDelta) {
        if (std::fabs(target - v) <= maxDelta) return target;
        return v + Sign(target - v) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Nearest integer, exact halves to the even neighbour.
    static float Round(float v) { return std::nearbyint(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Float to int without undefined behaviour: NaN gives 0, values beyond the int
    // range saturate.
    static constexpr int ToIntSaturated(double v) {
        if (v != v) return 0;
        if (v >= 2147483647.0) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int>::min();
        return int(v);
    }
    static int RoundToInt(float v) { return ToIntSaturated(std::nearbyint(v)); }
    static int FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
    static int CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }
    static float Abs(float v) { return std::fabs(v); }
    // The smallest int stays itself (two's-complement wrap).
    static constexpr int Abs(int v) { return v < 0 ? int(0u - unsigned(v)) : v; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    // Lerp that takes the short way round the circle, in degrees.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
};

} // namespace engine
