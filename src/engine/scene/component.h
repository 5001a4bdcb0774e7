#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <cstdint>

namespace engine {

class SceneObject;
class Transform;
class Routine;
class RoutineHandle;

/// The passes of a frame that a component can take part in.
enum class Phase : std::uint8_t { Update, LateUpdate, FixedUpdate, Count };

/// A bit per phase, as `Phases()` returns it.
using PhaseMask = std::uint8_t;
constexpr PhaseMask Wants(Phase phase) {
    return static_cast<PhaseMask>(1u << static_cast<unsigned>(phase));
}
constexpr PhaseMask operator|(Phase a, Phase b) {
    return Wants(a) | Wants(b);
}
constexpr PhaseMask operator|(PhaseMask a, Phase b) {
    return a | Wants(b);
}

/// Behaviour attached to a scene object. The runtime calls, in this order over a life:
/// OnCreate (inside the add, or at the first activation), OnEnable, OnStart (before the first
/// update), the per-frame calls of the phases that `Phases()` names, OnDisable, OnDestroy.
/// An exception out of any of them is logged and the frame goes on.
class Component : public Object {
public:
    REELHOST_OBJECT(Component, Object)

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Runs the routine at once up to its first wait; it ends with this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnSceneLoaded() {}
    virtual void OnQuit() {}

    /// The passes this component takes part in; read once each time it is enabled.
    virtual PhaseMask Phases() const { return 0; }

    /// Copies the declared fields into `target`, a component of this same type, for cloning.
    virtual void CopyFieldsTo(Component& /*target*/) const {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;  // OnCreate has run
    bool started = false;  // OnStart has run or is queued
    bool live = false;     // enabled and active: OnEnable has run without an OnDisable since
    std::int32_t slots[static_cast<int>(Phase::Count)] = {-1, -1, -1};
};

}  // namespace engine
