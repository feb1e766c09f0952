// Matrix4x4: rows and columns, transforms, projections and the inverse.
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Columns are contiguous in the flat layout, so column index starts at float 4 * index. The index
// is not checked and must be 0..3.
Vector4 Matrix4x4::GetColumn(int index) const {
    const float* c = &m00 + index * 4;
    return Vector4(c[0], c[1], c[2], c[3]);
}

// Elements of one row lie four floats apart: GetRow(1) reads flat elements 1, 5, 9 and 13. The
// index must be 0..3.
Vector4 Matrix4x4::GetRow(int index) const {
    const float* r = &m00 + index;
    return Vector4(r[0], r[4], r[8], r[12]);
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    float* c = &m00 + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    float* r = &m00 + index;
    r[0] = row.x;
    r[4] = row.y;
    r[8] = row.z;
    r[12] = row.w;
}

// Starts from the identity because the upper 3x3 part and m33 must keep the unit diagonal; only
// column 3 carries the offset.
Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Expects a unit quaternion and does not normalise it; any other length mixes scale or distortion
// into the result. For a quarter turn about y, q = (0, 0.7071, 0, 0.7071), yy and wy are both 1,
// so m00 = 0, m20 = -1 and m02 = 1: the x axis turns to -z and the z axis to +x.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Fields default to zero, so the elements not assigned below stay 0. m33 has to be set by
    // hand, or the matrix would lose its translation row.
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// Scaling each rotation column by one factor gives Rotate * Scale without a full matrix product.
// Position goes into column 3 afterwards, unscaled and unrotated, which matches translation being
// applied last.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

// The z column points at the target, and the scale is one. This places an object in the world; a
// view matrix would need its inverse. When from equals to, LookRotation returns the identity and
// just the translation remains.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// The camera looks down -z: m32 = -1 makes the clip w equal to -z, which the later divide uses.
// With zNear 1 and zFar 3, m22 = -2 and m23 = -3, so z = -1 gives -1 / 1 = -1 and z = -3 gives 3 /
// 3 = 1. The aspect must not be zero and the two depths must differ, since both are divided by.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    m.m32 = -1.0f;
    return m;
}

// Maps each pair of bounds to -1 and 1, with z negated because the view looks down -z. For left 0
// and right 4, m00 = 0.5 and m03 = -1, so x = 0 lands on -1 and x = 4 on 1. Equal bounds in a pair
// would divide by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

namespace {

// Cofactor expansion in doubles, so inverse and determinant stay accurate for
// the float matrices of ordinary transforms.
struct Cofactors {
    // Copied from the float matrix so that the triple products below are formed in double
    // precision.
    double a[16];  // flat, column by column
    // The adjugate (transposed cofactors) in the same flat order, not yet divided by det. Inverse
    // does that division.
    double inv[16];
    double det;

    explicit Cofactors(const Matrix4x4& m) {
        for (int i = 0; i < 16; ++i) a[i] = m[i];
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Column 0 of the matrix times row 0 of the adjugate. It reuses cofactors computed above,
        // so it must come after them.
        det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    }
};

} // namespace

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m) {
    Cofactors c(m);
    Matrix4x4 r;
    // The test is for exactly zero rather than a small threshold, so tiny but valid scales still
    // invert: a uniform scale of 1e-5 has a determinant near 1e-15. NaN or infinite elements are
    // caught through a determinant that is not finite.
    if (c.det == 0.0 || !std::isfinite(c.det)) return zero;
    double inv = 1.0 / c.det;
    for (int i = 0; i < 16; ++i) r[i] = float(c.inv[i] * inv);
    return r;
}

// Narrowing to float can lose what Inverse still sees: a uniform scale of 1e-16 has a determinant
// near 1e-48, which becomes 0 here although Inverse, testing the double, accepts the matrix.
float Matrix4x4::Determinant(const Matrix4x4& m) { return float(Cofactors(m).det); }

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = m(col, row);
    return r;
}

bool Matrix4x4::isIdentity() const { return *this == identity; }

Quaternion Matrix4x4::rotation() const {
    // Normalising the columns strips the scale and leaves just the axis directions.
    Vector3 c0 = Vector3(m00, m10, m20).normalized();
    Vector3 c1 = Vector3(m01, m11, m21).normalized();
    Vector3 c2 = Vector3(m02, m12, m22).normalized();
    // An axis without a direction leaves no basis to convert.
    if (c0.sqrMagnitude() == 0.0f || c1.sqrMagnitude() == 0.0f || c2.sqrMagnitude() == 0.0f)
        return Quaternion::identity;
    // A mirroring matrix keeps its rotation with x flipped, as lossyScale reports it.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) c0 = -c0;
    // The conversion needs a right-handed basis, hence the flip above. Shear is not removed first,
    // so for a sheared matrix the result is an approximation.
    return detail::QuaternionFromBasis(c0, c1, c2);
}

// Together with rotation() this splits a matrix consistently, but a mirror is reported on x
// whatever axis caused it. Scale(1, -2, 1) gives (-1, 2, 1) here, and rotation() supplies a half
// turn about z to make up the difference.
Vector3 Matrix4x4::lossyScale() const {
    Vector3 s(Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
              Vector3(m02, m12, m22).magnitude());
    Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    // The triple product is negative for a left-handed basis. Only its sign matters, so the
    // columns need no normalising.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

bool Matrix4x4::ValidTRS() const {
    // The bottom row is compared exactly, so a projection or a matrix with a rounded last row
    // fails.
    if (m30 != 0.0f || m31 != 0.0f || m32 != 0.0f || m33 != 1.0f) return false;
    Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    float l0 = c0.magnitude(), l1 = c1.magnitude(), l2 = c2.magnitude();
    // A zero column would pass the perpendicular tests below, as its dot products are 0, so it has
    // to be rejected first.
    if (l0 == 0.0f || l1 == 0.0f || l2 == 0.0f) return false;
    constexpr float tolerance = 1e-4f;
    // Scaling the tolerance by both lengths bounds the cosine between axes, whatever the scale:
    // 1e-4 allows about 0.006 degrees off a right angle. Mirroring matrices pass, since handedness
    // is not tested.
    return std::fabs(Vector3::Dot(c0, c1)) <= tolerance * l0 * l1 &&
           std::fabs(Vector3::Dot(c0, c2)) <= tolerance * l0 * l2 &&
           std::fabs(Vector3::Dot(c1, c2)) <= tolerance * l1 * l2;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // For an affine matrix w is 1 and the divide changes nothing. A point with w = 0 yields
    // infinities or NaN, so callers projecting points must handle that case.
    float inv = 1.0f / w;
    return Vector3(x * inv, y * inv, z * inv);
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return Vector3(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                   m20 * p.x + m21 * p.y + m22 * p.z + m23);
}

// Translation is left out, so this suits directions and offsets. Scale still applies and the
// result is not normalised; surface normals under uneven scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                   m20 * v.x + m21 * v.y + m22 * v.z);
}

// The product applies b first, then a, to a column vector. Building into a separate r keeps both
// inputs intact while they are read, so m = m * m works.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return Vector4(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                   m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                   m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                   m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w);
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) && a.GetColumn(2) == b.GetColumn(2) &&
           a.GetColumn(3) == b.GetColumn(3);
}

} // namespace engine
