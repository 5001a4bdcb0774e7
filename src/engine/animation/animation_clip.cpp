#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimatedValue AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; keys are few, but a long curve still costs a binary search.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    if (property && property->stepped) return from.value;
    const float span = to.time - from.time;
    const float f = span > 0 ? (time - from.time) / span : 1.0f;
    AnimatedValue value{};
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (to.value[i] - from.value[i]) * f;
    return value;
}

float AnimationClip::LocalTime(float seconds) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(seconds, length);
    return std::fmod(seconds, length);
}

}  // namespace engine
