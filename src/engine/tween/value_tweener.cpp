/*
 * Blends two rotations at constant angular speed for quaternion tweens and returns the result at
 * unit length.
 */
#include "engine/tween/value_tweener.h"

#include <cmath>

namespace engine::tween_math {

base::Quaternion Lerp(base::Quaternion a, base::Quaternion b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so a cosine of -0.8 becomes 0.8 and the
    // turn takes the shorter way.
    if (cosine < 0) {
        cosine = -cosine;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1 - t, wb = t;
    // Nearly equal rotations divide by a vanishing sine; a straight blend is as good there.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    base::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A zero length is left undivided.
    if (length > 0) q = {q.x / length, q.y / length, q.z / length, q.w / length};
    return q;
}

}  // namespace engine::tween_math
