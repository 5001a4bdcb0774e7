#pragma once

#include "base/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <vector>

namespace host {

/// Which edge or corner of the screen an element keeps to.
enum class UIAnchor : std::int32_t { Top, Bottom, Left, Right, LeftTop, RightTop, LeftBottom, RightBottom };

/// Fits a UI designed for one resolution to the screen, once, at start. It scales
/// "UICamera/UICanvas/UIRoot" (whose rectangle's size is the design resolution) so that the whole
/// design fits, then pushes the elements that keep to an edge outwards by the space gained: each
/// view under the root may have a child "SafeArea" holding the groups "Top", "Bottom",
/// "CenterLeft", "CenterRight", "TopLeft", "TopRight", "BottomLeft" and "BottomRight", whose direct
/// children move. A missing group is skipped; views made later are not fitted.
class UIMatchControl : public engine::Component {
public:
    REELHOST_OBJECT(UIMatchControl, engine::Component)

    engine::Handle<engine::CameraComponent> UICamera;
    engine::Handle<engine::Canvas> UICanvas;
    engine::Handle<engine::RectTransform> UIRoot;
    /// Shifts in design units: up for top elements, down for bottom ones, and so on.
    float TopDelta = 0, BottomDelta = 0, LeftDelta = 0, RightDelta = 0;
    float ScaleFactor = 1;

    void OnStart() override;
    /// Scales the root and works out the four shifts.
    void AutoMatchRoot();
    void AutoMatchViews();
    void AutoMatchView(engine::Transform* view);
    static std::vector<engine::Transform*> GetChilds(engine::Transform* node);
    void AutoMatchNodes(const std::vector<engine::Transform*>& nodes, UIAnchor anchor);
    /// Adds the anchor's shifts to the element's anchored position; an unknown anchor puts it at (0, 0).
    void AutoMatchNode(engine::Transform* node, UIAnchor anchor);
};

}  // namespace host
