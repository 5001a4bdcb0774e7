/*
 * Builds, combines, applies and inverts 4x4 pose matrices. Points are column vectors, so in a
 * product a * b the right-hand matrix acts first, and a parent's pose goes on the left of its
 * child's. Elements are stored column by column, which puts the translation in m[12] to m[14].
 */
#include "engine/scene/matrix.h"

#include <cmath>

namespace engine {

// Scales first, then rotates, then translates: each rotation column is multiplied by one scale
// factor and the position fills the last column. The quaternion must have unit length, as it is
// not normalised here. With no rotation, scale (2, 3, 4) and position (1, 0, 0), the point (1, 1,
// 1) goes to (3, 3, 4).
Matrix4 Matrix4::Pose(base::Vector3 position, base::Quaternion q, base::Vector3 scale) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4 r;
    r.At(0, 0) = (1 - 2 * (y * y + z * z)) * scale.x;
    r.At(1, 0) = (2 * (x * y + w * z)) * scale.x;
    r.At(2, 0) = (2 * (x * z - w * y)) * scale.x;
    r.At(0, 1) = (2 * (x * y - w * z)) * scale.y;
    r.At(1, 1) = (1 - 2 * (x * x + z * z)) * scale.y;
    r.At(2, 1) = (2 * (y * z + w * x)) * scale.y;
    r.At(0, 2) = (2 * (x * z + w * y)) * scale.z;
    r.At(1, 2) = (2 * (y * z - w * x)) * scale.z;
    r.At(2, 2) = (1 - 2 * (x * x + y * y)) * scale.z;
    // The bottom row keeps the 0, 0, 0, 1 of the default matrix.
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
            r.At(row, column) = sum;
        }
    return r;
}

// Treats p as having a fourth coordinate of 1, so the translation applies. The bottom row is
// ignored and there is no final division, which suits poses but not perspective projections.
base::Vector3 Matrix4::MultiplyPoint(base::Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion over 2x2 sub-determinants.
    const auto& a = m;
    // Becomes the transposed cofactor matrix, still undivided. For a uniform scale of 2, inv[0] is
    // 2 * 2 * 1 = 4 and the determinant is 8, which gives 0.5.
    std::array<float, 16> inv;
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
    // The first column of m times the first row of inv, which reuses cofactors already worked out.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The finite test catches NaN and overflow. Only an exact zero counts as singular, so nearly
    // flat matrices are still divided.
    if (det == 0 || !std::isfinite(det)) return Identity();
    Matrix4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
