/*
 * Finds a canvas's root panel, takes the panel's own size as the design size and gives it one
 * uniform scale worked out from the screen size.
 */
#include "host/presentation/loading/canvas_fit.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace host {

namespace {

// Aspects this close count as the design's own.
constexpr float SameAspect = 0.02f;

}  // namespace

// Both heights and the chosen design side must not be zero, as they are divisors; FitCanvasRoot
// checks the design size before calling.
float CanvasFitScale(float designWidth, float designHeight, float screenWidth, float screenHeight) {
    const float designAspect = designWidth / designHeight;
    const float screenAspect = screenWidth / screenHeight;
    // For a 1920 by 1080 design, a 1024 by 768 screen is narrower and gives 1024 / 1920, about
    // 0.53; a 2400 by 1080 screen is wider and gives 1080 / 1080, or 1.
    if (std::fabs(screenAspect - designAspect) <= SameAspect || screenAspect < designAspect)
        return screenWidth / designWidth;
    return screenHeight / designHeight;
}

void FitCanvasRoot(engine::Component& fitter, engine::Handle<engine::RectTransform>& uiRootPanel) {
    auto* found = fitter.GetTransform().Find("Canvas/UIRoot");
    auto* panel = found ? found->Owner().GetComponent<engine::RectTransform>() : nullptr;
    // Assigned before the null check, so the caller's handle does not keep an earlier panel when
    // none is found.
    uiRootPanel = panel;
    if (!panel) return;
    const auto design = panel->SizeDelta();
    if (design.x <= 0 || design.y <= 0) {
        base::log::Warning("{}: Canvas/UIRoot has no design size; it is not scaled", fitter.Owner().Name());
        return;
    }
    const auto& ui = engine::UiSystem::Instance();
    const float s = CanvasFitScale(design.x, design.y, static_cast<float>(ui.ScreenWidth()),
                                   static_cast<float>(ui.ScreenHeight()));
    panel->SetLocalScale({s, s, 1});
}

}  // namespace host
