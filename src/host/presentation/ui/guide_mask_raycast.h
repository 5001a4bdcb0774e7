#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raycast_filter.h"

#include <vector>

namespace host {

/// Holes in a tutorial's full-screen mask: the mask takes every touch except those inside one of
/// the registered UI objects' rectangles or screen circles, which reach the UI below it. The
/// tutorial scripts register and clear the holes.
class GuideMaskRaycast : public engine::Component, public engine::RaycastFilter {
public:
    REELHOST_OBJECT(GuideMaskRaycast, engine::Component)

    /// Adds an object whose rectangle is a hole, unless it is listed already.
    void PushTarget(engine::SceneObject* target);
    void RemoveAllTarget();
    /// Adds a circle: x, y its centre and z its radius, in screen pixels (w is not read). The same
    /// circle twice is listed twice.
    void PushCircleInfo(engine::Vector4 info);
    void RemoveAllCircleInfo();

    /// False (the touch passes through) inside a hole.
    bool IsRaycastLocationValid(base::Vector2 screenPoint, engine::CameraComponent* camera) override;
    /// False when a live target's rectangle holds the point; drops destroyed targets on the way.
    bool CheckRectTransform(base::Vector2 screenPoint, engine::CameraComponent* camera);
    /// False when a circle holds the point, its border included.
    bool CheckCircleInfo(base::Vector2 screenPoint) const;

    const std::vector<engine::Handle<engine::SceneObject>>& Targets() const { return targetList; }
    const std::vector<engine::Vector4>& Circles() const { return circleInfoList; }

    void OnDestroy() override;

private:
    std::vector<engine::Handle<engine::SceneObject>> targetList;
    std::vector<engine::Vector4> circleInfoList;
};

}  // namespace host
