#pragma once

#include "engine/animation/animated_property.h"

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

/// A named set of curves over `length` seconds. A looping clip starts again after its length;
/// one that does not holds its last values.
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    /// Where in the clip a state that has played for `seconds` is.
    float LocalTime(float seconds) const;
};

}  // namespace engine
