/*
 * Switches a component between live and not live, and forwards its routine calls to the runtime's
 * scheduler. The enabled flag holds the wish, while live says whether OnEnable is in effect;
 * SetEnabled brings the two together only once the component is created and its object active.
 * Otherwise the stored flag waits for the object's activation code to read it.
 */
#include "engine/scene/component.h"

#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return live;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || !created || !owner->ActiveInHierarchy()) return;
    auto& runtime = Runtime::Current();
    if (value && !live) {
        // Set before the callback, so an OnEnable that disables the component again reaches the
        // other branch.
        live = true;
        runtime.OnComponentLive(*this, true);
        Runtime::Guard(*this, "OnEnable", &Component::OnEnable);
        if (!started) {
            started = true;
            runtime.QueueStart(*this);
        }
    } else if (!value && live) {
        live = false;
        runtime.OnComponentLive(*this, false);
        Runtime::Guard(*this, "OnDisable", &Component::OnDisable);
        runtime.Routines().StopAll(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Also from inside the creation step of an enabled component on an active object, which
    // becomes live right after it.
    const bool becomingLive = created && enabled && owner && owner->ActiveInHierarchy();
    if (!live && !becomingLive)
        throw base::ArgumentError("a routine cannot start on an inactive or disabled component");
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    Runtime::Current().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    Runtime::Current().Routines().StopAll(*this);
}

}  // namespace engine
