/*
 * Supplies the vector and rotation helpers that the camera code shares. Directions too short to
 * normalise become zero, and callers test for that zero to choose a fallback.
 */
#include "engine/camera/camera_math.h"

#include <cmath>

namespace engine {
namespace {

base::Vector3 Normalised(base::Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-6f ? v / length : base::Vector3{};
}

}  // namespace

bool IsFinite(base::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

base::Quaternion LookRotation(base::Vector3 forward, base::Vector3 up) {
    if (!IsFinite(forward)) return {};
    const base::Vector3 f = Normalised(forward);
    if (f == base::Vector3{}) return {};
    // The right axis is square to both directions, so its cross product with forward is already of
    // unit length. Forward +x gives right -z, and the result is a quarter turn about y.
    base::Vector3 r = Normalised(base::Vector3::Cross(up, f));
    // Looking straight along `up` leaves the roll free; any right axis will do.
    if (r == base::Vector3{}) r = Normalised(base::Vector3::Cross({0, 0, 1}, f));
    // Reached when both `up` and forward lie along z.
    if (r == base::Vector3{}) r = {1, 0, 0};
    const base::Vector3 u = base::Vector3::Cross(f, r);
    // The columns r, u, f of the rotation matrix, turned into a quaternion.
    const float trace = r.x + u.y + f.z;
    base::Quaternion q;
    // Each branch divides by four times one quaternion part, chosen to be well away from zero.
    // Facing -z the trace is -1 and u.y is the largest, so s is 4 and the result is (0, 1, 0, 0),
    // a half turn about y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
        q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
    }
    return q;
}

// Blends the four parts in a straight line and scales back to unit length, so the turning speed is
// not quite even.
base::Quaternion BlendRotation(base::Quaternion from, base::Quaternion to, float t) {
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // A quaternion and its negative are the same rotation; flipping the sign picks the nearer one
    // and so the shorter way round.
    const float sign = dot < 0 ? -1.0f : 1.0f;
    base::Quaternion q{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                       from.z + (to.z * sign - from.z) * t, from.w + (to.w * sign - from.w) * t};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as a negation so that a NaN length also falls back to `to`.
    if (!(length > 1e-6f)) return to;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

base::Vector3 Lerp(base::Vector3 from, base::Vector3 to, float t) {
    return from + (to - from) * t;
}

}  // namespace engine
