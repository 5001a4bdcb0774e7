/*
 * Turns the component's lens and viewport settings into the view rectangle that is drawn, and maps
 * points between surface pixels and the world. SurfaceSize picks the target texture's size over
 * the screen's, and the later steps all go through it. ToDrawCamera derives the world edges, and
 * the two point conversions read those edges back, so picking agrees with drawing. Enabling and
 * disabling add the camera to the UI system and take it out.
 */
#include "engine/ui/camera_component.h"

#include "engine/scene/transform.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

#include <tuple>

namespace engine {

void CameraComponent::SetTargetTexture(RenderTexture* texture) {
    // Kept as a handle, so once the texture is destroyed TargetTexture gives nullptr and
    // SurfaceSize falls back to the screen.
    targetTexture = Handle<RenderTexture>(texture);
    // Masks of canvases it draws clip in its surface's pixels, which just changed.
    UiChanges::Bump();
}

std::pair<std::int32_t, std::int32_t> CameraComponent::SurfaceSize(std::int32_t screenWidth,
                                                                   std::int32_t screenHeight) const {
    if (const auto* target = TargetTexture()) return {target->Width(), target->Height()};
    return {screenWidth, screenHeight};
}

Camera CameraComponent::ToDrawCamera(std::int32_t screenWidth, std::int32_t screenHeight) const {
    // From here on the two parameters hold the surface's size, which for a target texture is not
    // the screen's.
    std::tie(screenWidth, screenHeight) = SurfaceSize(screenWidth, screenHeight);
    const float pixelWidth = viewportSize.x * static_cast<float>(screenWidth);
    const float pixelHeight = viewportSize.y * static_cast<float>(screenHeight);
    const float halfHeight = orthographicSize;
    // The height is fixed by orthographicSize and the width follows the viewport's aspect in
    // pixels. At size 5 on 1920x1080, a full viewport gives 5 * 1920 / 1080 = 8.89 units to each
    // side, and one of half the width gives 4.44. A viewport without height gets a square view
    // instead of a division by zero.
    const float halfWidth = pixelHeight > 0 ? halfHeight * pixelWidth / pixelHeight : halfHeight;
    const auto centre = GetTransform().Position();
    Camera camera;
    camera.viewportX = viewportPosition.x;
    camera.viewportY = viewportPosition.y;
    camera.viewportWidth = viewportSize.x;
    camera.viewportHeight = viewportSize.y;
    camera.left = centre.x - halfWidth;
    camera.right = centre.x + halfWidth;
    camera.bottom = centre.y - halfHeight;
    camera.top = centre.y + halfHeight;
    camera.clearColor = clearColor;
    camera.background = backgroundColor;
    camera.depth = depth;
    camera.target = TargetTexture();
    return camera;
}

base::Vector2 CameraComponent::ScreenToWorld(base::Vector2 screen, std::int32_t screenWidth,
                                             std::int32_t screenHeight) const {
    const auto view = ToDrawCamera(screenWidth, screenHeight);
    // ToDrawCamera took the size as passed in and resolved it for itself; the pixel rectangle
    // below needs the same resolved size.
    std::tie(screenWidth, screenHeight) = SurfaceSize(screenWidth, screenHeight);
    const float x0 = view.viewportX * static_cast<float>(screenWidth);
    const float y0 = view.viewportY * static_cast<float>(screenHeight);
    const float w = view.viewportWidth * static_cast<float>(screenWidth);
    const float h = view.viewportHeight * static_cast<float>(screenHeight);
    // An empty viewport has no pixels to map and would divide by zero below.
    if (w <= 0 || h <= 0) return {};
    // The pixel's fraction across the viewport is carried over to the view. With the view from
    // -8.89 to 8.89 and a 1920 pixel viewport starting at 0, x = 1440 is 0.75 of the way, so 4.44.
    return {view.left + (screen.x - x0) / w * (view.right - view.left),
            view.bottom + (screen.y - y0) / h * (view.top - view.bottom)};
}

base::Vector2 CameraComponent::WorldToScreen(base::Vector2 world, std::int32_t screenWidth,
                                             std::int32_t screenHeight) const {
    const auto view = ToDrawCamera(screenWidth, screenHeight);
    std::tie(screenWidth, screenHeight) = SurfaceSize(screenWidth, screenHeight);
    const float w = view.viewportWidth * static_cast<float>(screenWidth);
    const float h = view.viewportHeight * static_cast<float>(screenHeight);
    const float spanX = view.right - view.left, spanY = view.top - view.bottom;
    // The view has no extent when orthographicSize is 0, and no width when the viewport has none.
    if (spanX == 0 || spanY == 0) return {};
    return {view.viewportX * static_cast<float>(screenWidth) + (world.x - view.left) / spanX * w,
            view.viewportY * static_cast<float>(screenHeight) + (world.y - view.bottom) / spanY * h};
}

void CameraComponent::OnEnable() {
    UiSystem::Instance().AddCamera(*this);
}

void CameraComponent::OnDisable() {
    UiSystem::Instance().RemoveCamera(*this);
}

}  // namespace engine
