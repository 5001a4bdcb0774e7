/*
 * Works out a UI object's rectangle and local position from its parent's rectangle, the anchors,
 * pivot, anchored position and size delta. The setters hand new values to UiChanges, and Layout
 * later turns them into the stored rectangle and local position, doing nothing when its inputs are
 * the same as last time. GetRect and PositionInParent compute from the values of the moment, while
 * GetWorldCorners reads the stored rectangle. A parent has to be settled before its children,
 * since its rectangle is one of their inputs.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

base::Vector2 Times(base::Vector2 a, base::Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::SetAnchorMin(base::Vector2 value) {
    UiChanges::Set(anchorMin, value);
}
void RectTransform::SetAnchorMax(base::Vector2 value) {
    UiChanges::Set(anchorMax, value);
}
void RectTransform::SetPivot(base::Vector2 value) {
    UiChanges::Set(pivot, value);
}
void RectTransform::SetAnchoredPosition(base::Vector2 value) {
    UiChanges::Set(anchoredPosition, value);
}
void RectTransform::SetSizeDelta(base::Vector2 value) {
    UiChanges::Set(sizeDelta, value);
}

void RectTransform::SetLocalPosition(base::Vector3 value) {
    UiChanges::Set(localPosition, value);
}
void RectTransform::SetLocalRotation(base::Quaternion value) {
    UiChanges::Set(localRotation, value);
}
void RectTransform::SetLocalScale(base::Vector3 value) {
    UiChanges::Set(localScale, value);
}
// The pose fields already hold their new values here, so only the change itself is reported.
void RectTransform::PoseWritten() {
    UiChanges::Bump();
}
void RectTransform::SetWorldPosition(base::Vector3 value) {
    SetPosition(value);
}

base::Vector2 RectTransform::OffsetMin() const {
    // With a size delta of 100, a pivot of 0.5 and an anchored position of 10, this gives -40 and
    // OffsetMax gives 60.
    return anchoredPosition - Times(sizeDelta, pivot);
}

base::Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Times(sizeDelta, base::Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::SetOffsetMin(base::Vector2 value) {
    // Moves the lower-left corner and keeps the upper-right one in place: the size loses the
    // offset, and the pivot follows by its distance from the far edge. With size 100, pivot 0.25
    // and position 0 the corners are -25 and 75; asking for -5 makes the offset 20, the size 80
    // and the position 15, so the upper corner is still 15 + 60 = 75.
    const auto offset = value - OffsetMin();
    SetSizeDelta(sizeDelta - offset);
    SetAnchoredPosition(anchoredPosition + Times(offset, base::Vector2{1 - pivot.x, 1 - pivot.y}));
}

void RectTransform::SetOffsetMax(base::Vector2 value) {
    // The mirror of SetOffsetMin: the size gains the offset and the pivot moves by its own
    // fraction of it, which leaves OffsetMin unchanged.
    const auto offset = value - OffsetMax();
    SetSizeDelta(sizeDelta + offset);
    SetAnchoredPosition(anchoredPosition + Times(offset, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const auto parent = ParentRect();
    auto delta = sizeDelta;
    if (axis == 0) {
        // The anchors already contribute their share of the parent, so only the rest goes into the
        // delta: a size of 200 in a parent 300 wide with anchors 0 and 1 gives -100.
        delta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        delta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
    SetSizeDelta(delta);
}

Rect RectTransform::ParentRect() const {
    const auto* rectParent = ObjectCast<RectTransform>(Parent());
    return rectParent ? rectParent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    // A root canvas is placed on the screen by the drawing pass; answering from the screen keeps
    // rectangles asked for before that pass (a screen measuring its widgets on its first frame)
    // the same as after it.
    if (const auto* canvas = Owner().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return UiSystem::Instance().RootCanvasRect(*canvas);
    // ParentRect calls GetRect on the parent, so this climbs the tree until a root canvas or a
    // parent that is no RectTransform.
    return RectFor(CurrentInputs(ParentRect()));
}

base::Vector2 RectTransform::PositionInParent() const {
    return PositionFor(CurrentInputs(ParentRect()));
}

std::array<base::Vector3, 4> RectTransform::GetWorldCorners() const {
    // Until the next Layout these corners do not follow values set since the last one.
    const auto world = LocalToWorld();
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    return {world.MultiplyPoint({x0, y0, 0}), world.MultiplyPoint({x0, y1, 0}),
            world.MultiplyPoint({x1, y1, 0}), world.MultiplyPoint({x1, y0, 0})};
}

RectTransform::Inputs RectTransform::CurrentInputs(const Rect& parentRect) const {
    return {parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

Rect RectTransform::RectFor(const Inputs& in) {
    // Anchors 0.25 and 0.75 in a parent 400 wide with a delta of 20 give a width of 220; a pivot
    // of 0.5 then puts the left edge at -110.
    const float width = in.parent.width * (in.anchorMax.x - in.anchorMin.x) + in.sizeDelta.x;
    const float height = in.parent.height * (in.anchorMax.y - in.anchorMin.y) + in.sizeDelta.y;
    return {-in.pivot.x * width, -in.pivot.y * height, width, height};
}

base::Vector2 RectTransform::PositionFor(const Inputs& in) {
    // The anchored position is the pivot's offset from the point between the anchors that the
    // pivot's fractions pick.
    const float fx = in.anchorMin.x + (in.anchorMax.x - in.anchorMin.x) * in.pivot.x;
    const float fy = in.anchorMin.y + (in.anchorMax.y - in.anchorMin.y) * in.pivot.y;
    return {in.parent.x + in.parent.width * fx + in.anchoredPosition.x,
            in.parent.y + in.parent.height * fy + in.anchoredPosition.y};
}

bool RectTransform::Layout(const Rect& parentRect) {
    // A local position written directly (a tween, a script) moves the anchored position with it.
    if (everLaidOut && (localPosition.x != placed.x || localPosition.y != placed.y)) {
        // The anchored position is among the inputs compared below, so this shift also forces a
        // new layout, which brings `placed` up to date and keeps the same shift from being added
        // twice. Before the first layout `placed` holds no real position to compare with.
        anchoredPosition.x += localPosition.x - placed.x;
        anchoredPosition.y += localPosition.y - placed.y;
    }
    const auto inputs = CurrentInputs(parentRect);
    if (everLaidOut && inputs == laidOut) return false;
    everLaidOut = true;
    laidOut = inputs;
    rect = RectFor(inputs);
    placed = PositionFor(inputs);
    // Only x and y belong to the layout; the z of the local position stays as it was set.
    localPosition.x = placed.x;
    localPosition.y = placed.y;
    ++layoutCount;
    return true;
}

void RectTransform::CopyFieldsTo(Component& target) const {
    Transform::CopyFieldsTo(target);
    if (auto* other = ObjectCast<RectTransform>(&target)) {
        // The layout results and the registered graphic are not copied: they describe this
        // object's place in its own tree, and the target gets its own.
        other->anchorMin = anchorMin;
        other->anchorMax = anchorMax;
        other->pivot = pivot;
        other->anchoredPosition = anchoredPosition;
        other->sizeDelta = sizeDelta;
    }
}

RectTransform& RectOf(SceneObject& object) {
    return object.UseTransform<RectTransform>();
}

}  // namespace engine
