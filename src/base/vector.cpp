#include "base/vector.h"

#include <fmt/core.h>

#include <numbers>

namespace base {

static constexpr float Radians = std::numbers::pi_v<float> / 180.0f;

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const auto axis = [](float degrees, float ax, float ay, float az) {
        const float half = degrees * Radians * 0.5f;
        const float s = std::sin(half);
        return Quaternion{ax * s, ay * s, az * s, std::cos(half)};
    };
    return axis(yDegrees, 0, 1, 0) * axis(xDegrees, 1, 0, 0) * axis(zDegrees, 0, 0, 1);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    const float sinX = 2.0f * (w * x - y * z);
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    const float ex = std::asin(clamped);
    const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    const auto wrap = [](float radians) {
        float degrees = radians / Radians;
        if (degrees < 0) degrees += 360.0f;
        return degrees;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

std::string ToString(Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}
std::string ToString(Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}
std::string ToString(Quaternion q) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}
std::string ToString(Color c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

}  // namespace base
