#pragma once

#include "engine/animation/animated_property.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    AnimatedValue value{};
};

/// One animated property of one object below the animator's: `path` is the child path from the
/// animator's object ("" is the object itself, "Frame/Scale" a descendant). Keys are in time
/// order; values blend linearly between them, or step for flags.
struct AnimationCurve {
    std::string path;
    const AnimatedProperty* property = nullptr;
    std::vector<Keyframe> keys;

    /// The value at `time`: the first key's before it, the last key's after it.
    AnimatedValue Sample(float time) const;
};

/// A call that a clip asks for when its time passes `time`: the animator hands it to its event
/// listeners, which tell functions apart by `functionName`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    std::int32_t intParameter = 0;
};

/// A named set of curves over `length` seconds. A looping clip starts again after its length;
/// one that does not holds its last values.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    /// In time order, each within [0, length].
    std::vector<AnimationEvent> events;

    /// Where in the clip a state that has played for `seconds` is.
    float LocalTime(float seconds) const;
};

}  // namespace engine
