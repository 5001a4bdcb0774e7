/*
 * Measures the children of a layout group and places them in a row or column. PreferredSizeOf and
 * PreferredSize call each other, so nested groups are measured from the inside out, while Arrange
 * positions only direct children. One body of code serves both directions: MainAxis names the axis
 * the children follow, and 1 - main is the other. Arrange first settles all sizes, then shares out
 * the free space, then writes the positions.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

float Axis(base::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Children that are switched off, or whose transform is not a RectTransform, take no room and no
// spacing.
std::vector<RectTransform*> ActiveChildren(const Transform& parent) {
    std::vector<RectTransform*> children;
    for (auto* child : parent.Children())
        if (auto* rect = ObjectCast<RectTransform>(child); rect && rect->Owner().ActiveSelf())
            children.push_back(rect);
    return children;
}

}  // namespace

base::Vector2 LayoutGroup::PreferredSizeOf(RectTransform& rect) {
    auto& object = rect.Owner();
    // An enabled group outranks a graphic on the same object, so a panel with a background image
    // is measured by its contents.
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled())
        return group->PreferredSize();
    if (auto* graphic = rect.GetGraphic()) {
        const auto current = rect.GetRect();
        const float width = graphic->PreferredWidth(), height = graphic->PreferredHeight();
        // A graphic that reports 0 has no preference on that axis, so the current size stands in.
        return {width > 0 ? width : current.width, height > 0 ? height : current.height};
    }
    const auto current = rect.GetRect();
    return {current.width, current.height};
}

// Sums along the main axis and takes the largest across it. A row of widths 40, 60 and 50 with
// spacing 10 gives 150 + 20, plus the horizontal padding. With no children only the padding
// remains.
base::Vector2 LayoutGroup::PreferredSize() {
    const int main = MainAxis();
    float along = 0, across = 0;
    const auto children = ActiveChildren(GetTransform());
    for (auto* child : children) {
        const auto size = PreferredSizeOf(*child);
        along += Axis(size, main);
        across = std::max(across, Axis(size, 1 - main));
    }
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    const float horizontal = padding.left + padding.right, vertical = padding.top + padding.bottom;
    return main == 0 ? base::Vector2{along + horizontal, across + vertical}
                     : base::Vector2{across + horizontal, along + vertical};
}

void LayoutGroup::Arrange() {
    auto* self = ObjectCast<RectTransform>(&GetTransform());
    if (!self) return;
    const int main = MainAxis();
    const auto bounds = self->GetRect();
    const float innerWidth = bounds.width - padding.left - padding.right;
    const float innerHeight = bounds.height - padding.top - padding.bottom;
    const float innerMain = main == 0 ? innerWidth : innerHeight;
    const float innerCross = main == 0 ? innerHeight : innerWidth;
    const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = main == 0 ? childControlHeight : childControlWidth;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = main == 0 ? childForceExpandHeight : childForceExpandWidth;

    const auto children = ActiveChildren(*self);
    std::vector<base::Vector2> sizes;
    float used = children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0;
    for (auto* child : children) {
        const auto preferred = PreferredSizeOf(*child);
        const auto current = child->GetRect();
        base::Vector2 size{current.width, current.height};
        if (controlMain) (main == 0 ? size.x : size.y) = Axis(preferred, main);
        // Across the main axis, expanding means filling the inner area exactly, even when that is
        // less than the preferred size. Without control the expand flag has no effect.
        if (controlCross)
            (main == 0 ? size.y : size.x) = expandCross ? innerCross : Axis(preferred, 1 - main);
        used += Axis(size, main);
        sizes.push_back(size);
    }
    float free = innerMain - used;
    // Two controlled children of 50 with spacing 10 in an inner width of 200 use 110; each gets 45
    // of the free 90 and becomes 95 wide. Free space is then zero, so alignment no longer shifts
    // the row.
    if (controlMain && expandMain && free > 0 && !children.empty()) {
        const float share = free / static_cast<float>(children.size());
        for (auto& size : sizes) (main == 0 ? size.x : size.y) += share;
        free = 0;
    }
    // Relies on the enum's order, three per row from the top left. LowerCenter is 7, giving column
    // 1 and row 2, so factors 0.5 and 1.
    const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    const float alignMain = float(main == 0 ? column : row) * 0.5f;
    const float alignCross = float(main == 0 ? row : column) * 0.5f;
    // When the children overflow, free is negative and the clamp starts them at the leading
    // padding, so they run past the far end only.
    float cursor = std::max(0.0f, free) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto& child = *children[i];
        const auto size = sizes[i];
        // Not clamped, unlike the main axis: a centred child that is too large sticks out equally
        // on both sides.
        const float crossFree = innerCross - Axis(size, 1 - main);
        const float crossOffset = crossFree * alignCross;
        // Offsets from the inner area's top-left corner, x right and y down.
        const float x = padding.left + (main == 0 ? cursor : crossOffset);
        const float down = padding.top + (main == 0 ? crossOffset : cursor);
        const auto pivot = child.Pivot();
        // Both anchors go to the parent's top-left corner, so the size delta is the plain size and
        // the position is that of the pivot, with y upwards. A 100 by 40 child at x 10, down 20
        // with a centred pivot lands at (60, -40).
        child.SetAnchorMin({0, 1});
        child.SetAnchorMax({0, 1});
        child.SetSizeDelta(size);
        child.SetAnchoredPosition({x + size.x * pivot.x, -(down + size.y * (1 - pivot.y))});
        cursor += Axis(size, main) + spacing;
    }
}

void LayoutGroup::OnCreate() {
    RectOf(Owner());
}

void LayoutGroup::OnEnable() {
    UiChanges::Bump();
}

void LayoutGroup::OnDisable() {
    UiChanges::Bump();
}

// The rectangle is not used: the request refreshes through the one UiSystem, not just the part
// under it.
void ForceRebuildLayout(RectTransform&) {
    UiSystem::Instance().Refresh();
}

}  // namespace engine
