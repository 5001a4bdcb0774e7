/*
 * Resizes the object's rectangle to its preferred size on the axes set to it, and marks the UI
 * changed when enabled.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

namespace engine {

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    auto& rect = RectOf(Owner());
    // Measured once, before either axis is written, so setting the width does not alter the height
    // used here.
    const auto size = LayoutGroup::PreferredSizeOf(rect);
    if (horizontalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(0, size.x);
    if (verticalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(1, size.y);
}

void ContentSizeFitter::OnCreate() {
    RectOf(Owner());
}

void ContentSizeFitter::OnEnable() {
    UiChanges::Bump();
}

}  // namespace engine
