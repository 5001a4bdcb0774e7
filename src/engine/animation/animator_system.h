#pragma once

#include <memory>
#include <vector>

namespace engine {

class Animator;

/// Drives the enabled animators in the frame's animation stage, after the updates and routines
/// that set their parameters and before the late updates that may read the pose. `Current()`
/// gives the one of the running engine; it is made on first use and lives as long as the runtime.
class AnimatorSystem {
public:
    AnimatorSystem() = default;
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    /// Throws when the engine runtime is not running.
    static AnimatorSystem& Current();
    /// The system of the running engine if it has been made, else nullptr.
    static AnimatorSystem* Existing();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    /// Moves every listed animator on by `seconds`; one that throws is logged and the rest go on.
    /// Animators enabled meanwhile start in the next call.
    void Update(float seconds);

private:
    std::vector<Animator*> animators;
    bool updating = false, holes = false;
};

}  // namespace engine
