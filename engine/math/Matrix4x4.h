#pragma once
// A 4x4 float matrix: transforms, products, inverse and projections.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix; mRC is row R, column C. Stored column by column, so the flat
// index i is row i % 4 of column i / 4. Columns 0..2 are the transformed axes and
// column 3 the translation; vectors are columns (M * v).
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
          m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
          m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    // Flat index 0..15, column by column.
    float& operator[](int index) { return (&m00)[index]; }
    float operator[](int index) const { return (&m00)[index]; }
    float& operator()(int row, int column) { return (&m00)[row + column * 4]; }
    float operator()(int row, int column) const { return (&m00)[row + column * 4]; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return Vector3(m03, m13, m23); }

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
    // Object-to-world matrix at `from` facing `to`.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    // Clip-space projections with depth in [-1, 1]; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    static Matrix4x4 Inverse(const Matrix4x4& m);
    static Matrix4x4 Transpose(const Matrix4x4& m);
    static float Determinant(const Matrix4x4& m);

    // The zero matrix when the matrix is singular.
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    float determinant() const { return Determinant(*this); }
    bool isIdentity() const;
    // Rotation of the upper 3x3 part, scale removed; the identity when an axis is degenerate.
    Quaternion rotation() const;
    // Column lengths, the x length negated when the matrix mirrors.
    Vector3 lossyScale() const;
    // True when the upper 3x3 part is a rotation times a scale with no shear.
    bool ValidTRS() const;

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: upper 3x4 part, no divide.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: upper 3x3 part only.
    Vector3 MultiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    // Approximate, column by column as vectors compare.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

// The flat accessors walk the sixteen fields as one array.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(0.0f, 1.0f, 0.0f, 0.0f),
                                               Vector4(0.0f, 0.0f, 1.0f, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};

} // namespace engine
