#pragma once

#include "base/vector.h"

namespace engine {

class CameraComponent;
class SceneObject;

/// Lets a component refuse UI hits on its object or below it, point by point: a tutorial mask
/// passes clicks through its hole, a round button ignores its corners. Implement it beside
/// Component.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    /// False lets the ray pass through to whatever lies below. `camera` is nullptr for overlay canvases.
    virtual bool IsRaycastLocationValid(base::Vector2 screenPoint, CameraComponent* camera) = 0;
};

/// Asks every enabled filter on the object and its ancestors; an exception from one is logged and
/// counts as no objection.
bool PassesRaycastFilters(const SceneObject& object, base::Vector2 screenPoint, CameraComponent* camera);

}  // namespace engine
