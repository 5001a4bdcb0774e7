#pragma once

#include "base/error.h"
#include "base/vector.h"

#include <cmath>
#include <string>

namespace engine::physics {

// The libraries do not survive NaN or infinity in a pose or a size: every value that reaches
// them passes through these checks first.

inline bool Finite(base::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(base::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool Finite(base::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

template <class V>
V RequireFinite(V value, const char* what) {
    if (!Finite(value)) throw base::ArgumentError(std::string(what) + " must be finite");
    return value;
}
inline float RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw base::ArgumentError(std::string(what) + " must be finite");
    return value;
}
inline float RequirePositive(float value, const char* what) {
    if (!(std::isfinite(value) && value > 0))
        throw base::ArgumentError(std::string(what) + " must be a positive finite number");
    return value;
}

}  // namespace engine::physics
