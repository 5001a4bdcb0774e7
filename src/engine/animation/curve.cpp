/*
 * Evaluates and edits keyed curves. Evaluation, lookup and insertion depend on the keys' time
 * order, so they call Sort() first; it sorts once and then sets a flag. Keys and flag are mutable,
 * so even a const call may reorder the keys. Insertion and removal keep the order, so no later
 * sort is needed.
 */
#include "engine/animation/curve.h"

#include "base/error.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : keys(std::move(keys)) {}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void Curve::Sort() const {
    if (sorted) return;
    // Stable, so that keys of the same time keep their given order, which decides the value on
    // each side of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    sorted = true;
}

float Curve::Evaluate(float time) const {
    Sort();
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& key) { return t < key.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Must come before the cubic: at the segment's start `s` is 0, and 0 times an infinite slope
    // is NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // Cubic Hermite: the tangents are slopes per second, scaled to the segment's length.
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // For Linear(0, 0, 2, 4) the slope is 2; at time 1, `s` is 0.5 and the terms are 0 + 0.5 + 2 -
    // 0.5 = 2.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

int Curve::AddKey(CurveKey key) {
    Sort();
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float t, const CurveKey& k) { return t < k.time; });
    // Taken before the insert, which invalidates `at`. Adding time 1 to keys at 0, 1, 1, 2 gives
    // index 3.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void Curve::RemoveKey(int index) {
    // Called for its sort and its range check; the index counts in time order.
    Key(index);
    keys.erase(keys.begin() + index);
}

const CurveKey& Curve::Key(int index) const {
    Sort();
    if (index < 0 || index >= KeyCount())
        throw base::ArgumentError("curve key " + std::to_string(index) + " outside the curve's " +
                                  std::to_string(KeyCount()) + " keys");
    return keys[static_cast<std::size_t>(index)];
}

}  // namespace engine
