/*
 * Decides whether a UI hit on an object counts, by asking the filters on it and on its ancestors;
 * one refusal is enough. The filters are gathered first and asked afterwards, so the walk over the
 * tree is finished before any of their code runs.
 */
#include "engine/ui/raycast_filter.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool PassesRaycastFilters(const SceneObject& object, base::Vector2 screenPoint, CameraComponent* camera) {
    // Handles rather than raw pointers, because an earlier filter's code may destroy a later
    // component.
    std::vector<Handle<Component>> filters;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (auto* component : t->Owner().Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<RaycastFilter*>(component))
                filters.emplace_back(component);
    for (const auto& handle : filters) {
        auto* component = handle.TryGet();
        auto* filter = dynamic_cast<RaycastFilter*>(component);
        if (!filter) continue;  // destroyed meanwhile
        try {
            if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        } catch (const std::exception& e) {
            base::log::Error("{} ({}) raycast filter: {}", component->Owner().Name(), component->Type().name,
                             e.what());
        }
    }
    return true;
}

}  // namespace engine
