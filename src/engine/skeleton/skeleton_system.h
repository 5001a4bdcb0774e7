#pragma once

#include <vector>

namespace engine {

class SkeletonSource;

/// Moves every live skeleton component on in the frame's animation stage: after the updates and
/// routines that choose animations, before the late updates where followers read the pose.
/// `Current()` makes the system of the running engine on first use; it lives as long as the runtime.
class SkeletonSystem {
public:
    SkeletonSystem() { sources.reserve(64); }
    ~SkeletonSystem();
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    /// Throws when the engine runtime is not running.
    static SkeletonSystem& Current();
    static SkeletonSystem* Existing();

    void Add(SkeletonSource& source);
    void Remove(SkeletonSource& source);
    /// One that throws is logged and the rest go on.
    void Update(float seconds);

private:
    std::vector<SkeletonSource*> sources;
    bool updating = false, holes = false;
};

}  // namespace engine
