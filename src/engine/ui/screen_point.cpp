/*
 * Turns a screen pixel into a point of a rectangle's local space, going through world space. With
 * a camera the pixel is first unprojected using the UI's screen size; without one, screen
 * coordinates serve as world coordinates.
 */
#include "engine/ui/screen_point.h"

#include "engine/ui/camera_component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

std::optional<base::Vector2> ScreenToLocal(const RectTransform& rect, base::Vector2 screenPoint,
                                           const CameraComponent* camera) {
    auto world = screenPoint;
    if (camera) {
        const auto& ui = UiSystem::Instance();
        world = camera->ScreenToWorld(screenPoint, ui.ScreenWidth(), ui.ScreenHeight());
    }
    const auto toWorld = rect.LocalToWorld();
    // Determinant of the matrix's x and y part. A scale of 0 on x, for example, makes it zero, and
    // no inverse could then recover the local point.
    const float det = toWorld.At(0, 0) * toWorld.At(1, 1) - toWorld.At(0, 1) * toWorld.At(1, 0);
    if (det == 0) return std::nullopt;
    const auto local = rect.InverseTransformPoint({world.x, world.y, 0});
    return base::Vector2{local.x, local.y};
}

}  // namespace engine
