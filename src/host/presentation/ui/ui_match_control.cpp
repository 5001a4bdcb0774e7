/*
 * Fits the interface to the screen in two passes that run from OnStart. The first scales the root
 * and stores four shifts in the component's fields; the second walks the views, their groups and
 * the groups' children, and adds the shifts to anchored positions. The passes must keep this
 * order, because the second reads what the first stored. Since shifts are added to the current
 * position, running the second pass again would move the same elements twice.
 */
#include "host/presentation/ui/ui_match_control.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "host/foundation/game_utility_graphics.h"

#include <string_view>
#include <utility>

namespace host {

namespace {

template <class T>
T* ComponentAt(engine::Transform& from, std::string_view path) {
    // A path that leads nowhere gives null, so a handle can stay empty and be tested later.
    auto* found = from.Find(path);
    return found ? found->Owner().GetComponent<T>() : nullptr;
}

// Group names differ from the enum's names: "CenterLeft" maps to Left and so moves along x alone,
// while "TopLeft" maps to LeftTop and moves along both axes.
constexpr std::pair<std::string_view, UIAnchor> Groups[] = {
    {"Top", UIAnchor::Top},
    {"Bottom", UIAnchor::Bottom},
    {"CenterLeft", UIAnchor::Left},
    {"CenterRight", UIAnchor::Right},
    {"TopLeft", UIAnchor::LeftTop},
    {"TopRight", UIAnchor::RightTop},
    {"BottomLeft", UIAnchor::LeftBottom},
    {"BottomRight", UIAnchor::RightBottom},
};

}  // namespace

void UIMatchControl::OnStart() {
    auto& here = GetTransform();
    // The camera and the canvas are just looked up and kept; a missing one does not stop the
    // fitting, a missing root does.
    UICamera = ComponentAt<engine::CameraComponent>(here, "UICamera");
    UICanvas = ComponentAt<engine::Canvas>(here, "UICamera/UICanvas");
    UIRoot = ComponentAt<engine::RectTransform>(here, "UICamera/UICanvas/UIRoot");
    if (!UIRoot.TryGet()) {
        base::log::Warning("{}: there is no UICamera/UICanvas/UIRoot to fit", Owner().Name());
        return;
    }
    AutoMatchRoot();
    AutoMatchViews();
}

void UIMatchControl::AutoMatchRoot() {
    auto& root = UIRoot.Get();
    const auto design = root.SizeDelta();
    const auto& ui = engine::UiSystem::Instance();
    const auto width = static_cast<float>(ui.ScreenWidth()), height = static_cast<float>(ui.ScreenHeight());
    const float s = GameUtilityGraphics::MatchScale(width, height, design);
    ScaleFactor = s;
    root.SetLocalScale({s, s, 1});
    // The screen space that the scaled design leaves uncovered, in design units.
    const float extraHeight = height / s - design.y;
    // Dividing by the scale is needed because the elements sit under the scaled root. With a
    // design of 1920 x 1080, a screen of 2400 x 1080 and a scale of 1, the extra width is 480, so
    // LeftDelta is -240, RightDelta 240 and the vertical shifts are 0.
    const float extraWidth = width / s - design.x;
    TopDelta = extraHeight * 0.5f;
    BottomDelta = extraHeight * -0.5f;
    LeftDelta = extraWidth * -0.5f;
    RightDelta = extraWidth * 0.5f;
}

void UIMatchControl::AutoMatchViews() {
    for (auto* view : GetChilds(&UIRoot.Get())) AutoMatchView(view);
}

void UIMatchControl::AutoMatchView(engine::Transform* view) {
    auto* safeArea = view ? view->Find("SafeArea") : nullptr;
    // A view without a "SafeArea" child, like a null view, keeps its layout untouched.
    if (!safeArea) return;
    for (const auto& [name, anchor] : Groups)
        if (auto* group = safeArea->Find(name)) AutoMatchNodes(GetChilds(group), anchor);
}

std::vector<engine::Transform*> UIMatchControl::GetChilds(engine::Transform* node) {
    if (!node) return {};
    return node->Children();
}

void UIMatchControl::AutoMatchNodes(const std::vector<engine::Transform*>& nodes, UIAnchor anchor) {
    for (auto* node : nodes) AutoMatchNode(node, anchor);
}

void UIMatchControl::AutoMatchNode(engine::Transform* node, UIAnchor anchor) {
    // Children that are not rectangles have no anchored position and are passed over.
    auto* rect = node ? engine::ObjectCast<engine::RectTransform>(node) : nullptr;
    if (!rect) return;
    auto position = rect->AnchoredPosition();
    switch (anchor) {
        case UIAnchor::Top:
            position.y += TopDelta;
            break;
        case UIAnchor::Bottom:
            position.y += BottomDelta;
            break;
        case UIAnchor::Left:
            position.x += LeftDelta;
            break;
        case UIAnchor::Right:
            position.x += RightDelta;
            break;
        case UIAnchor::LeftTop:
            position = position + base::Vector2{LeftDelta, TopDelta};
            break;
        case UIAnchor::RightTop:
            position = position + base::Vector2{RightDelta, TopDelta};
            break;
        case UIAnchor::LeftBottom:
            position = position + base::Vector2{LeftDelta, BottomDelta};
            break;
        case UIAnchor::RightBottom:
            position = position + base::Vector2{RightDelta, BottomDelta};
            break;
        default:
            position = {0, 0};
    }
    rect->SetAnchoredPosition(position);
}

}  // namespace host
