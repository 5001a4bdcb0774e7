#pragma once

#include "base/vector.h"

namespace engine {

/// Short knocks that every listening virtual camera feels at once: an explosion, a landing. An
/// impulse swings along its velocity and dies away linearly over its duration.
class CameraImpulse {
public:
    /// Throws ArgumentError for a non-finite velocity or a duration that is not positive and finite.
    static void Generate(base::Vector3 velocity, float duration);
    /// The sum of the impulses at that game time; spent ones are forgotten.
    static base::Vector3 Offset(double now);
    static void Clear();
    static int ActiveCount();
};

}  // namespace engine
