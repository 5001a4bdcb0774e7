#pragma once

#include "base/vector.h"

#include <array>

namespace engine {

/// Column-major 4x4 matrix for poses (translation, rotation, scale).
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4 Identity() { return {}; }
    static Matrix4 Pose(base::Vector3 position, base::Quaternion rotation, base::Vector3 scale);
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    base::Vector3 MultiplyPoint(base::Vector3 p) const;
    /// The general inverse; a singular matrix gives the identity rather than infinities.
    Matrix4 Inverse() const;
};

}  // namespace engine
