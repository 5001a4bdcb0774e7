#pragma once

#include "base/log.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace engine {

/// Calls `call` on every enabled component of `object` that implements Handler; true when there
/// was one. An exception from a handler is logged and the others still run.
template <class Handler, class Call>
bool Execute(SceneObject& object, Call&& call) {
    std::vector<Handle<Component>> targets;
    for (auto* component : object.Components())
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component))
            targets.emplace_back(component);
    for (const auto& handle : targets) {
        auto* component = handle.TryGet();
        if (!component || !component->IsActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<Handler*>(component));
        } catch (const std::exception& e) {
            base::log::Error("{} ({}) pointer event: {}", component->Owner().Name(), component->Type().name,
                             e.what());
        }
    }
    return !targets.empty();
}

/// The nearest object at or above `object` with an enabled Handler, or nullptr.
template <class Handler>
SceneObject* HandlerAbove(SceneObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        for (auto* component : t->Owner().Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) return &t->Owner();
    return nullptr;
}

/// Calls the nearest Handler at or above `object`; gives the object that took it (empty for
/// none, stale when the handler destroyed it).
template <class Handler, class Call>
Handle<SceneObject> ExecuteUpward(SceneObject* object, Call&& call) {
    auto* target = HandlerAbove<Handler>(object);
    const Handle<SceneObject> handle(target);
    if (target) Execute<Handler>(*target, call);
    return handle;
}

}  // namespace engine
