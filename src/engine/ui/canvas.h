#pragma once

#include "base/fields.h"
#include "engine/content/object_ref.h"
#include "engine/scene/component.h"
#include "engine/ui/camera_component.h"

#include <string>
#include <tuple>

namespace engine {

/// How a root canvas meets the screen: drawn over everything in pixels, or placed in front of a
/// camera so that it fills that camera's view and draws with it.
enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

/// The root of a piece of UI. A root canvas spans the screen (divided by its scale factor); a
/// canvas inside another one draws with it, unless it overrides sorting and so draws by its own
/// sorting layer and order. Everything under a canvas draws in hierarchy order, parents first.
class Canvas : public Component {
public:
    REELHOST_OBJECT(Canvas, Component)

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode value);
    CameraComponent* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(CameraComponent* camera);
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    std::int32_t SortingLayerId() const;
    void SetSortingLayerId(std::int32_t id);
    std::int32_t SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(std::int32_t value);
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    /// UI units to screen pixels; the host sets it to fit its design size to the screen.
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);

    /// True for a canvas with no canvas above it.
    bool IsRootCanvas() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"renderMode", &Canvas::renderMode},
                          base::Field{"worldCamera", &Canvas::worldCamera},
                          base::Field{"sortingLayerName", &Canvas::sortingLayerName},
                          base::Field{"sortingOrder", &Canvas::sortingOrder},
                          base::Field{"overrideSorting", &Canvas::overrideSorting},
                          base::Field{"scaleFactor", &Canvas::scaleFactor}};
    }

private:
    Canvas* ParentCanvas() const;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ObjectRef<CameraComponent> worldCamera;
    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
};

/// The nearest enabled canvas at or above the object, or nullptr.
Canvas* CanvasAbove(const SceneObject& object);

}  // namespace engine
