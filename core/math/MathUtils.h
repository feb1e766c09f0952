#pragma once
// Numeric helpers shared by every subsystem: comparisons, rounding, clamps, angles and geometry.
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "core/collections/FloatRange.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Time.h"

namespace vurn {

// Numeric helpers shared by every subsystem. All members are pure and callable from
// any thread. Angles are degrees unless the name says radian; degree helpers put
// angle 0 along +y (+z on the ground) and turn positive angles towards +x.
// Approximate comparisons are inclusive; halves round to the even neighbour.
class MathUtils {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Vector4 = engine::Vector4;
    using Vector2Int = engine::Vector2Int;
    using Quaternion = engine::Quaternion;
    using Matrix4x4 = engine::Matrix4x4;
    using Color = engine::Color;
    using Rect = engine::Rect;
    using RectInt = engine::RectInt;
    using Plane = engine::Plane;
    using Ray = engine::Ray;

    static constexpr float DefaultEpsilon = 0.001f;
    static constexpr float Deg2Rad = engine::Mathf::Deg2Rad;
    static constexpr float Rad2Deg = engine::Mathf::Rad2Deg;
    static constexpr float PI = engine::Mathf::PI;
    static constexpr float TwoPI = 6.2831855f;

    // ---- Approximate equality: max - min <= epsilon; NaN is never about anything.
    static constexpr bool IsAbout(float val, float isAbout, float epsilon = DefaultEpsilon) {
        if (val != val || isAbout != isAbout) return false;
        return Max(val, isAbout) - Min(val, isAbout) <= epsilon;
    }
    static constexpr bool IsAbout(double val, double isAbout, double epsilon = 0.001) {
        if (val != val || isAbout != isAbout) return false;
        return (val > isAbout ? val : isAbout) - (val < isAbout ? val : isAbout) <= epsilon;
    }
    static constexpr bool IsAbout(int val, int other) { return val == other; }
    static constexpr bool IsAbout(Vector2 a, Vector2 b, float epsilon = DefaultEpsilon) {
        return IsAbout(a.x, b.x, epsilon) && IsAbout(a.y, b.y, epsilon);
    }
    static constexpr bool IsAbout(Vector3 a, Vector3 b, float epsilon = DefaultEpsilon) {
        return IsAbout(a.x, b.x, epsilon) && IsAbout(a.y, b.y, epsilon) && IsAbout(a.z, b.z, epsilon);
    }
    static constexpr bool IsAbout(Vector4 a, Vector4 b, float epsilon = DefaultEpsilon) {
        return IsAbout(a.x, b.x, epsilon) && IsAbout(a.y, b.y, epsilon) && IsAbout(a.z, b.z, epsilon) &&
               IsAbout(a.w, b.w, epsilon);
    }
    // Plain components: q and -q are not about equal.
    static constexpr bool IsAbout(Quaternion a, Quaternion b, float epsilon = DefaultEpsilon) {
        return IsAbout(a.x, b.x, epsilon) && IsAbout(a.y, b.y, epsilon) && IsAbout(a.z, b.z, epsilon) &&
               IsAbout(a.w, b.w, epsilon);
    }
    static constexpr bool IsAbout(Color a, Color b, float epsilon = DefaultEpsilon) {
        return IsAbout(a.r, b.r, epsilon) && IsAbout(a.g, b.g, epsilon) && IsAbout(a.b, b.b, epsilon) &&
               IsAbout(a.a, b.a, epsilon);
    }
    // Flat indices 0..15, column by column.
    static bool IsAbout(const Matrix4x4& a, const Matrix4x4& b, float epsilon = DefaultEpsilon) {
        for (int i = 0; i < 16; ++i)
            if (!IsAbout(a[i], b[i], epsilon)) return false;
        return true;
    }
    // Compares the edges, not position and size.
    static constexpr bool IsAbout(const Rect& a, const Rect& b, float epsilon = DefaultEpsilon) {
        return IsAbout(a.xMin(), b.xMin(), epsilon) && IsAbout(a.yMin(), b.yMin(), epsilon) &&
               IsAbout(a.xMax(), b.xMax(), epsilon) && IsAbout(a.yMax(), b.yMax(), epsilon);
    }

    // ---- Basic scalars (the primitives are the engine's, engine/math/Mathf.h)
    static constexpr float Min(float a, float b) { return engine::Mathf::Min(a, b); }
    static constexpr float Max(float a, float b) { return engine::Mathf::Max(a, b); }
    static constexpr int Min(int a, int b) { return engine::Mathf::Min(a, b); }
    static constexpr int Max(int a, int b) { return engine::Mathf::Max(a, b); }
    static constexpr int Clamp(int val, int min, int max) { return engine::Mathf::Clamp(val, min, max); }
    static constexpr float Clamp(float val, float min, float max) { return engine::Mathf::Clamp(val, min, max); }
    static constexpr float Clamp(float val, FloatRange range) { return Clamp(val, range.min, range.max); }
    // 0 below 0, else the smaller of val and 1 (so NaN gives 1).
    static constexpr float Clamp01(float val) { return engine::Mathf::Clamp01(val); }
    static float Abs(float val) { return engine::Mathf::Abs(val); }
    static double Abs(double val) { return std::fabs(val); }
    // The smallest int stays itself (two's-complement wrap).
    static constexpr int Abs(int val) { return engine::Mathf::Abs(val); }
    // 1 for zero and positive values, -1 for negative values and NaN.
    static constexpr float Sign(float val) { return engine::Mathf::Sign(val); }
    static constexpr int SignInt(float val) { return val >= 0.0f ? 1 : -1; }
    static constexpr int SignInt(int val) { return val >= 0 ? 1 : -1; }
    static constexpr int ToInt(bool val) { return val ? 1 : 0; }
    static constexpr float ToFloat(bool val) { return val ? 1.0f : 0.0f; }
    static constexpr int ToSign(bool val) { return val ? 1 : -1; }
    static bool IsFinite(float val) { return std::isfinite(val); }
    static bool IsFinite(double val) { return std::isfinite(val); }
    static constexpr float Squared(float val) { return val * val; }
    static constexpr int Squared(int val) { return int(std::uint32_t(val) * std::uint32_t(val)); }
    static constexpr float Cubed(float val) { return val * val * val; }
    static constexpr float ScalarInverse(float val) { return 1.0f / val; }
    static float MaxAbs(float val, float other) { return std::fabs(other) > std::fabs(val) ? other : val; }
    static constexpr int ValueAboveZeroOfDefault(int val, int defaultValue) { return val >= 1 ? val : defaultValue; }
    static constexpr float ClampMagnitude(float val, float maxMagnitude) {
        return Clamp(val, -maxMagnitude, maxMagnitude);
    }
    static constexpr bool Between(float val, float min, float max) { return min <= val && val <= max; }
    static void SwapIfOutOfOrder(float& smaller, float& larger) {
        if (larger < smaller) std::swap(smaller, larger);
    }
    static void SwapIfOutOfOrder(int& smaller, int& larger) {
        if (larger < smaller) std::swap(smaller, larger);
    }
    // a - b across 32-bit counter wrap-around.
    static constexpr int Difference(std::uint32_t a, std::uint32_t b) { return int(a - b); }
    static constexpr std::int16_t SmallestDifference(std::uint16_t a, std::uint16_t b) {
        return std::int16_t(std::uint16_t(a - b));
    }
    static constexpr float InvertByAmount(float value, float invertAmount) {
        return (1.0f - invertAmount) * value + (1.0f - value) * invertAmount;
    }
    // Pulls *val to within maxDistance of clampWithin (a negative distance counts as 0);
    // true when it moved. Takes a pointer so that it never competes with the copy overload.
    static bool ClampDistance(float* val, float clampWithin, float maxDistance);
    static float ClampDistance(float val, float clampWithin, float maxDistance) {
        ClampDistance(&val, clampWithin, maxDistance);
        return val;
    }
    // The largest weight; toIndex its index and fromIndex the runner-up's. An empty
    // list gives 0 with both indices 0.
    static float FindBlendFromWeights(std::span<const float> weights, int& fromIndex, int& toIndex);

    // ---- Rounding (halves to even). Float-to-int conversions saturate; NaN gives 0.
    static float Round(float val) { return engine::Mathf::Round(val); }
    static int RoundToInt(float val) { return engine::Mathf::RoundToInt(val); }
    static int RoundToInt(double val) { return engine::Mathf::ToIntSaturated(std::nearbyint(val)); }
    static float Floor(float val) { return engine::Mathf::Floor(val); }
    static float Ceil(float val) { return engine::Mathf::Ceil(val); }
    static int FloorToInt(float val) { return engine::Mathf::FloorToInt(val); }
    static int CeilToInt(float val) { return engine::Mathf::CeilToInt(val); }
    // Integer multiples; a length of 0 returns val unchanged.
    static int RoundedFloor(int val, int length);
    static int RoundedCeil(int val, int length);
    static int RoundedNearest(int val, int length);
    static constexpr std::uint32_t RoundedFloor(std::uint32_t val, std::uint32_t length) {
        return length == 0 ? val : val - val % length;
    }
    static float RoundedFloor(float val, float length) { return std::floor(val / length) * length; }
    static float RoundedCeil(float val, float length) { return std::ceil(val / length) * length; }
    static float RoundedNearest(float val, float length) { return Round(val / length) * length; }

    // ---- Wrap-around. Integer members take a modulus of 0 as "no circle": Repeat
    // gives val and DeltaRepeat the plain difference.
    static int Repeat(int val, int m);
    static constexpr std::uint32_t Repeat(std::uint32_t val, std::uint32_t m) { return m == 0 ? val : val % m; }
    // In [0, repeat]; a rounding step below a multiple can give repeat itself.
    static float Repeat(float val, float repeat) { return engine::Mathf::Repeat(val, repeat); }
    static float RadianRepeat(float val) { return Repeat(val, TwoPI); }
    static int DeltaRepeat(int a, int b, int repeat);
    // Signed shortest difference a - b on a circle, in (-repeat/2, repeat/2]. A length
    // of 0 is no circle at all: the plain difference a - b.
    // Inline: judging and the wheel take several a note each frame.
    static float DeltaRepeat(float a, float b, float repeat) {
        if (repeat == 0.0f) return a - b;
        const float d = Repeat(a - b, repeat);
        return d > repeat * 0.5f ? d - repeat : d;
    }
    // In (-pi, pi].
    static float DeltaRadian(float a, float b);

    // ---- Angles and 16-bit angles
    static Vector2 AngleToVector2(float angle) { return RadianToVector2(angle * Deg2Rad); }
    static Vector3 AngleToVector3_X0Z(float angle) {
        float a = angle * Deg2Rad;
        return Vector3(std::sin(a), 0.0f, std::cos(a));
    }
    static Vector2 RadianToVector2(float angle) { return Vector2(std::sin(angle), std::cos(angle)); }
    static float ToAngle(Vector2 v) { return std::atan2(v.x, v.y) * Rad2Deg; }
    static float Atan2(Vector2 v) { return std::atan2(v.x, v.y); }
    static float GetAngleFromXZ(Vector3 v);
    // A full turn is 65536 steps; negative angles wrap.
    static std::uint16_t RadianToUShort(float radian);
    static float UShortToRadian(std::uint16_t value) { return float(value) * (1.0f / 65536.0f) * PI * 2.0f; }
    static int Sin2048FromUShort(std::uint16_t value) { return RoundToInt(std::sin(UShortToRadian(value)) * 2048.0f); }
    static float Cos2048FromUShort(std::uint16_t value) {
        return float(RoundToInt(std::cos(UShortToRadian(value)) * 2048.0f));
    }

    // ---- Interpolation and mapping
    static constexpr float Lerp(float a, float b, float t) { return engine::Mathf::Lerp(a, b, t); }
    static constexpr double Lerp(double a, double b, double t) {
        double c = t > 0.0 ? t : 0.0;
        c = c < 1.0 ? c : 1.0;
        return (1.0 - c) * a + c * b;
    }
    static constexpr double LerpUnclamped(double a, double b, double t) { return (1.0 - t) * a + t * b; }
    static constexpr float InverseLerp(float a, float b, float v) { return engine::Mathf::InverseLerp(a, b, v); }
    static constexpr float InverseLerpUnclamped(float start, float end, float time) {
        return (time - start) / (end - start);
    }
    // The clamped fraction of time between two tick counts, correct across wrap-around.
    static constexpr float InverseLerp(std::uint32_t start, std::uint32_t end, std::uint32_t time) {
        return InverseLerp(float(int(start - time)), float(int(end - time)), 0.0f);
    }
    // Never leaves [toMin, toMax]; toMin for an empty source range.
    static constexpr float LinearMap(float value, float fromMin, float fromMax, float toMin = 0.0f,
                                     float toMax = 1.0f) {
        return Lerp(toMin, toMax, InverseLerp(fromMin, fromMax, value));
    }
    static constexpr float LinearMap(float value, FloatRange range) {
        return LinearMap(value, range, FloatRange::ZeroToOne);
    }
    static constexpr float LinearMap(float value, FloatRange range, FloatRange toRange) {
        return LinearMap(value, range.min, range.max, toRange.min, toRange.max);
    }
    static constexpr float LinearMapTo(float value, float toMin, float toMax) { return Lerp(toMin, toMax, value); }
    static constexpr float LinearMapWithLength(float value, float fromMin, float length, float toMin = 0.0f,
                                               float toMax = 1.0f) {
        return LinearMap(value, fromMin, fromMin + length, toMin, toMax);
    }
    // Upward moves run at maxDelta * positiveScalar.
    static float MoveTowards(float val, float target, float maxDelta, float positiveScalar = 1.0f) {
        return engine::Mathf::MoveTowards(val, target, target > val ? maxDelta * positiveScalar : maxDelta);
    }
    // A negative maxDownDelta means maxUpDelta.
    static float MoveUnilateralTowards(float val, bool isOne, float maxUpDelta, float maxDownDelta = -1.0f) {
        if (isOne) return engine::Mathf::MoveTowards(val, 1.0f, maxUpDelta);
        return engine::Mathf::MoveTowards(val, 0.0f, maxDownDelta < 0.0f ? maxUpDelta : maxDownDelta);
    }
    // changeAmount is the fraction of the distance kept; snaps onto desired once within epsilon.
    static constexpr float LerpUntilClose(float current, float desired, float changeAmount,
                                          float epsilon = DefaultEpsilon) {
        float v = Lerp(desired, current, changeAmount);
        return IsAbout(v, desired, epsilon) ? desired : v;
    }
    static constexpr double LerpUntilClose(double current, double desired, double changeAmount,
                                           double epsilon = 0.001) {
        double v = Lerp(desired, current, changeAmount);
        return IsAbout(v, desired, epsilon) ? desired : v;
    }
    // Frame-rate independent easing: friction is the fraction kept per 1/60 s, so the
    // step keeps friction^(unscaledDeltaTime * 60). The caller passes the engine's
    // unscaled frame time, which keeps running while play is paused or slowed.
    static float LerpUntilCloseWithFrictionUnscaledTime(float current, float desired, float friction,
                                                        float unscaledDeltaTime) {
        return LerpUntilClose(current, desired, std::pow(friction, unscaledDeltaTime * 60.0f), DefaultEpsilon);
    }
    static double LerpUntilCloseWithFrictionUnscaledTime(double current, double desired, double friction,
                                                         double unscaledDeltaTime) {
        return LerpUntilClose(current, desired, std::pow(friction, unscaledDeltaTime * 60.0), 0.001);
    }
    // The same, reading the last frame's unscaled duration from the engine's frame
    // clock (not the game clock facade). Main thread only.
    static float LerpUntilCloseWithFrictionUnscaledTime(float current, float desired, float friction) {
        return LerpUntilCloseWithFrictionUnscaledTime(current, desired, friction, engine::Time::unscaledDeltaTime());
    }
    static double LerpUntilCloseWithFrictionUnscaledTime(double current, double desired, double friction) {
        return LerpUntilCloseWithFrictionUnscaledTime(current, desired, friction,
                                                      double(engine::Time::unscaledDeltaTime()));
    }

    // ---- Damped motion (dv/dt = ln(friction) v + acceleration)
    static float GetPositionOffsetForTime(float t, float friction, float acceleration, float currentVelocity) {
        float unused;
        return GetPositionOffsetForTime(t, friction, acceleration, currentVelocity, unused);
    }
    static float GetPositionOffsetForTime(float t, float friction, float acceleration, float currentVelocity,
                                          float& newVelocity);
    // The factors of a step of t seconds (k = ln(friction), a = e^(k t)), for
    // callers that step by the same friction and time frame after frame.
    struct DampedStep {
        float k = 0.0f;
        float a = 0.0f;
    };
    static DampedStep GetDampedStep(float t, float friction);
    // The same as above, from the step's factors for this t and friction.
    static float GetPositionOffsetForTime(DampedStep step, float t, float acceleration, float currentVelocity,
                                          float& newVelocity);
    static float GetTerminalVelocity(float friction, float acceleration) {
        return -1.0f / std::log(friction) * acceleration;
    }

    // ---- Vector components
    static constexpr Vector3 WithX(Vector3 v, float x) { return Vector3(x, v.y, v.z); }
    static constexpr Vector3 WithY(Vector3 v, float y) { return Vector3(v.x, y, v.z); }
    static constexpr Vector3 WithZ(Vector3 v, float z) { return Vector3(v.x, v.y, z); }
    static constexpr Vector3 WithScaledX(Vector3 v, float s) { return Vector3(v.x * s, v.y, v.z); }
    static constexpr Vector3 WithScaledY(Vector3 v, float s) { return Vector3(v.x, v.y * s, v.z); }
    static constexpr Vector3 WithScaledZ(Vector3 v, float s) { return Vector3(v.x, v.y, v.z * s); }
    static constexpr Vector2 ToVector2_XY(Vector3 v) { return Vector2(v.x, v.y); }
    static constexpr Vector2 ToVector2_XZ(Vector3 v) { return Vector2(v.x, v.z); }
    static constexpr Vector3 ToVector3_X0Z(Vector2 v) { return Vector3(v.x, 0.0f, v.y); }
    static constexpr Vector3 ToVector3_XY0(Vector2 v) { return Vector3(v.x, v.y, 0.0f); }
    // A quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return Vector2(-v.y, v.x); }
    // Counter-clockwise by angle degrees: the opposite sense to AngleToVector2.
    static Vector2 RotatedVector(Vector2 v, float angle) {
        float a = angle * Deg2Rad;
        float c = std::cos(a), s = std::sin(a);
        return Vector2(c * v.x - s * v.y, s * v.x + c * v.y);
    }
    static constexpr Vector2 Scale2(Vector2 val, Vector2 by) { return Vector2(val.x * by.x, val.y * by.y); }
    static constexpr Vector3 Scale3(Vector3 val, Vector3 by) { return Vector3(val.x * by.x, val.y * by.y, val.z * by.z); }
    static constexpr Vector2 ScalarInverse2(Vector2 v) { return Vector2(1.0f / v.x, 1.0f / v.y); }
    static constexpr Vector3 ScalarInverse3(Vector3 v) { return Vector3(1.0f / v.x, 1.0f / v.y, 1.0f / v.z); }
    static Vector2 Abs(Vector2 v) { return Vector2(std::fabs(v.x), std::fabs(v.y)); }
    static Vector3 Abs(Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
    static Vector4 Abs(Vector4 v) { return Vector4(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)); }
    static constexpr Vector3 Sign(Vector3 v) { return Vector3(Sign(v.x), Sign(v.y), Sign(v.z)); }
    static constexpr float LargestElement(Vector2 v) { return Max(v.x, v.y); }
    static constexpr float LargestElement(Vector3 v) { return Max(Max(v.x, v.y), v.z); }
    // The component of smallest magnitude, sign kept; ties favour x, then y.
    static float SmallestAxis(Vector3 v);
    static constexpr int MaxValue(Vector2Int v) { return v.x > v.y ? v.x : v.y; }
    static constexpr int MinValue(Vector2Int v) { return v.x < v.y ? v.x : v.y; }
    static Vector3 Repeat(Vector3 v, float repeat) {
        return Vector3(Repeat(v.x, repeat), Repeat(v.y, repeat), Repeat(v.z, repeat));
    }
    static Vector2 Repeat(Vector2 v, float repeat) { return Vector2(Repeat(v.x, repeat), Repeat(v.y, repeat)); }
    static Vector3 DeltaRepeat(Vector3 a, Vector3 b, float repeat) {
        return Vector3(DeltaRepeat(a.x, b.x, repeat), DeltaRepeat(a.y, b.y, repeat), DeltaRepeat(a.z, b.z, repeat));
    }
    static Vector2 DeltaRepeat(Vector2 a, Vector2 b, float repeat) {
        return Vector2(DeltaRepeat(a.x, b.x, repeat), DeltaRepeat(a.y, b.y, repeat));
    }
    static Vector2 ClampMagnitude(Vector2 val, float maxMagnitude) {
        float length = val.magnitude();
        return maxMagnitude < length ? val * (maxMagnitude / length) : val;
    }
    static Vector3 ClampMagnitude(Vector3 val, float maxMagnitude) {
        float length = val.magnitude();
        return maxMagnitude < length ? val * (maxMagnitude / length) : val;
    }
    static bool IsValidVector(Vector3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
    static constexpr Vector4 InvertByAmount(Vector4 weights, Vector4 invertAmount) {
        return Vector4(InvertByAmount(weights.x, invertAmount.x), InvertByAmount(weights.y, invertAmount.y),
                       InvertByAmount(weights.z, invertAmount.z), InvertByAmount(weights.w, invertAmount.w));
    }
    // The centre itself when pos is within 0.00001 of it.
    static Vector3 MapOntoSphere(Vector3 pos, Vector3 sphereCenter, float radius) {
        return sphereCenter + Vector3::Normalize(pos - sphereCenter) * radius;
    }
    // Uniform over the unit disc from two draws in [0, 1) of nextDouble, no rejection
    // loop. Two zero draws give the centre.
    template <typename NextDouble>
    static Vector2 NextPointInCircle(NextDouble&& nextDouble) {
        float a = float(nextDouble());
        float b = float(nextDouble());
        if (a > b) std::swap(a, b);
        if (b == 0.0f) return Vector2(0.0f, 0.0f);
        float angle = TwoPI * a / b;
        return Vector2(b * std::cos(angle), b * std::sin(angle));
    }

    // ---- Rectangles
    static constexpr Vector4 ToTexture_ST(const Rect& r) { return Vector4(r.x, r.y, r.width, r.height); }
    // Clamped fractions of the rectangle; 0 on an axis of zero size.
    static constexpr Vector2 Normalize(const Rect& r, Vector2 p) {
        return Vector2(InverseLerp(r.xMin(), r.xMax(), p.x), InverseLerp(r.yMin(), r.yMax(), p.y));
    }
    static constexpr Vector2 RelativePosition(const Rect& r, Vector2 screenPosition) {
        return Vector2(Clamp01((screenPosition.x - r.x) / r.width), Clamp01((screenPosition.y - r.y) / r.height));
    }
    static constexpr Vector2 RelativePositionUnclamped(const Rect& r, Vector2 screenPosition) {
        return Vector2((screenPosition.x - r.xMin()) / (r.xMax() - r.xMin()),
                       (screenPosition.y - r.yMin()) / (r.yMax() - r.yMin()));
    }
    static constexpr bool FitsWithin(Vector2Int val, Vector2Int size) { return val.x <= size.x && val.y <= size.y; }
    static constexpr bool FitsWithin(const RectInt& val, const RectInt& bounds) {
        return bounds.Contains(val.min()) && bounds.Contains(val.max() - Vector2Int(1, 1));
    }
    static constexpr int Area(const RectInt& r) { return int(std::uint32_t(r.width) * std::uint32_t(r.height)); }
    static constexpr float Area(const Rect& r) { return r.width * r.height; }

    // ---- Planes and rays
    // The plane through the transform's world position facing its forward direction.
    // Any transform with position() and forward(); reads the scene, so main thread only.
    template <typename TTransform>
    static Plane GetPlane(const TTransform& transform) {
        return Plane(transform.forward(), transform.position());
    }
    static constexpr Vector4 AsVector4(const Plane& p) { return Vector4(p.normal.x, p.normal.y, p.normal.z, p.distance); }
    // Where the ray's line meets the plane, behind the origin too; a parallel ray gives its origin.
    static Vector3 GetPointOnPlane(const Ray& ray, const Plane& plane);

    // ---- Rotations
    // All components finite and at least one further than 0.001 from 0.
    static bool IsValidQuaternion(Quaternion q);
    static Quaternion ValidOrIdentity(Quaternion q) { return IsValidQuaternion(q) ? q : Quaternion::identity; }
    // The turn from one orientation to the other, in the frame of fromRotation.
    static Quaternion RotationBetween(Quaternion fromRotation, Quaternion toRotation) {
        return Quaternion::Inverse(fromRotation) * toRotation;
    }
    // Axis times angle in degrees, the short way round (angle in [0, 180]).
    static Vector3 TorqueVectorFromToRotation(Quaternion fromRotation, Quaternion toRotation);
    // The rotation of a rotation matrix, not normalised.
    static Quaternion QuaternionFromMatrix(const Matrix4x4& m);
    // +z turned by q, without normalising q.
    static constexpr Vector3 ForwardVector(Quaternion q) {
        return Vector3(2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    }

    // ---- Matrices
    static constexpr Vector3 GetTranslation(const Matrix4x4& m) { return Vector3(m.m03, m.m13, m.m23); }
    // Look rotation of the transformed forward and up; identity when either is zero.
    static Quaternion GetRotation(const Matrix4x4& m);
    // Column lengths over all four rows; x negated when the determinant is negative.
    static Vector3 GetScale(const Matrix4x4& m);
    // mtx followed by a uniform scaling about point.
    static Matrix4x4 ScaleAroundPoint(const Matrix4x4& mtx, Vector3 point, float scale);
};

}  // namespace vurn
