/*
 * Three small components that adjust their object or material from the camera, the clock or the
 * screen. The first works after the updates, the second in every update and the third once at its
 * start; they share no state.
 */
#include "host/presentation/objects/camera_facing.h"

#include "engine/app/runtime.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "host/foundation/game_utility_graphics.h"

#include <cmath>

namespace host {

void BillBoard::OnLateUpdate() {
    // The found camera is remembered, and the search by name runs again only while the handle is
    // empty.
    auto* view = camera.TryGet();
    if (!view) {
        auto* found = engine::SceneObject::Find("Main Camera");
        if (!found) return;
        camera = engine::Handle<engine::Transform>(&found->GetTransform());
        view = &found->GetTransform();
    }
    // Looking along the camera's forward with the camera's up is taking the camera's rotation.
    base::Vector3 angles = view->Rotation().EulerAngles();
    // Only the chosen angle is replaced: with Axial_Z and Angle 0, camera angles of (30, 45, 10)
    // become (30, 45, 0).
    const auto angle = static_cast<float>(Angle);
    switch (Axial) {
        case AxialType::Axial_X:
            angles.x = angle;
            break;
        case AxialType::Axial_Y:
            angles.y = angle;
            break;
        case AxialType::Axial_Z:
            angles.z = angle;
            break;
    }
    GetTransform().SetRotation(base::Quaternion::Euler(angles.x, angles.y, angles.z));
}

void SimpleUVAnimation::OnUpdate() {
    // The remainder carries any overshoot into the next loop: with an interval of 10, a time of
    // 10.02 becomes 0.02 and not 0.
    customTime += engine::Runtime::Current().DeltaTime();
    // An interval that is not positive would make the remainder NaN: the time then only grows.
    if (resetInterval > 0) customTime = std::fmod(customTime, resetInterval);
    if (auto* target = material.TryGet()) target->SetFloat("_CustomTime", customTime);
}

void AuttoMatchRoot::OnCreate() {
    // Set at creation, so a different root assigned before OnStart takes its place.
    uiRoot = engine::Handle<engine::Transform>(&GetTransform());
}

void AuttoMatchRoot::OnStart() {
    auto* root = uiRoot.TryGet();
    if (!root) return;
    base::Vector2 designSize{};
    // A root that is not a rectangle passes on a design size of zero.
    if (auto* rect = engine::ObjectCast<engine::RectTransform>(root)) {
        const auto area = rect->GetRect();
        designSize = {area.width, area.height};
    }
    GameUtilityGraphics::AutoMatchDeviceResolution(*root, designSize, {});
}

}  // namespace host
