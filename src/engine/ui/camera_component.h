#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <tuple>
#include <utility>

namespace engine {

/// A camera in the scene (scripts and templates call it "Camera"): an orthographic view centred
/// on its object, `orthographicSize` world units from the centre to the top edge. Each enabled
/// camera becomes one of the frame's cameras in the draw list; world sprites and screen-space-camera
/// canvases draw through it. With a target texture it draws into that texture instead of the
/// screen, and its viewport and aspect are the texture's.
class CameraComponent : public Component {
public:
    static const ObjectType& StaticType() {
        static const ObjectType type{"Camera", &Component::StaticType()};
        return type;
    }
    const ObjectType& Type() const override { return StaticType(); }

    float orthographicSize = 5;
    /// The vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60;
    /// The drawing stays orthographic; a perspective camera only records its lens.
    bool orthographic = true;
    /// Lower cameras draw first.
    float depth = 0;
    bool clearColor = true;
    base::Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// The part of the screen, as fractions: x, y, width, height.
    base::Vector2 viewportPosition{0, 0};
    base::Vector2 viewportSize{1, 1};

    /// The texture drawn into instead of the screen; nullptr for none, or once it is destroyed.
    RenderTexture* TargetTexture() const { return targetTexture.TryGet(); }
    void SetTargetTexture(RenderTexture* texture);
    /// What the camera draws onto, in pixels: the target texture, else the screen.
    std::pair<std::int32_t, std::int32_t> SurfaceSize(std::int32_t screenWidth,
                                                      std::int32_t screenHeight) const;

    /// What the render seam needs for a screen of that size.
    Camera ToDrawCamera(std::int32_t screenWidth, std::int32_t screenHeight) const;
    /// The world point (z = 0 plane) under a pixel of its surface (the screen, or the target).
    base::Vector2 ScreenToWorld(base::Vector2 screen, std::int32_t screenWidth,
                                std::int32_t screenHeight) const;
    base::Vector2 WorldToScreen(base::Vector2 world, std::int32_t screenWidth,
                                std::int32_t screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"orthographicSize", &CameraComponent::orthographicSize},
                          base::Field{"fieldOfView", &CameraComponent::fieldOfView},
                          base::Field{"orthographic", &CameraComponent::orthographic},
                          base::Field{"depth", &CameraComponent::depth},
                          base::Field{"clearColor", &CameraComponent::clearColor},
                          base::Field{"backgroundColor", &CameraComponent::backgroundColor},
                          base::Field{"viewportPosition", &CameraComponent::viewportPosition},
                          base::Field{"viewportSize", &CameraComponent::viewportSize}};
    }

private:
    Handle<RenderTexture> targetTexture;
};

}  // namespace engine
