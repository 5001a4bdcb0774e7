/*
 * Reads a rectangle's position through PositionInParent and writes it as a change to the anchored
 * position. Tweens are built from that same read and write pair, while the world edges are
 * computed by hand from size, position and scale.
 */
#include "host/presentation/ui/rect_motion.h"

#include "engine/scene/handle.h"
#include "engine/tween/tween_system.h"

#include <algorithm>

namespace host {

float LocalAlong(const engine::RectTransform& rect, int axis) {
    const auto position = rect.PositionInParent();
    return axis == 0 ? position.x : position.y;
}

void SetLocalAlong(engine::RectTransform& rect, int axis, float value) {
    // The local and anchored positions can differ by an offset, so the change is carried over
    // rather than the value: local 130, anchored 30 and a wanted 150 give anchored 50.
    auto anchored = rect.AnchoredPosition();
    (axis == 0 ? anchored.x : anchored.y) += value - LocalAlong(rect, axis);
    rect.SetAnchoredPosition(anchored);
}

void MoveLocalBy(engine::RectTransform& rect, base::Vector2 delta) {
    rect.SetAnchoredPosition(rect.AnchoredPosition() + delta);
}

engine::TweenHandle TweenLocalAlong(engine::RectTransform& rect, int axis, float end, float duration) {
    // Held by handle: a rectangle destroyed mid-tween stops the tween instead of dangling.
    const engine::Handle<engine::RectTransform> handle(rect);
    return engine::TweenSystem::Current()
        .To(base::Delegate<float()>([handle, axis] { return LocalAlong(handle.Get(), axis); }),
            base::Delegate<void(float)>(
                [handle, axis](float value) { SetLocalAlong(handle.Get(), axis, value); }),
            end, duration)
        .SetTarget(engine::TweenTarget::Of(rect));
}

WorldEdges WorldEdgesNow(const engine::RectTransform& rect) {
    const auto box = rect.GetRect();
    const auto position = rect.PositionInParent();
    const auto scale = rect.localScale;
    const auto* parent = rect.Parent();
    auto toWorld = [&](float x, float y) {
        const base::Vector3 local{position.x + x * scale.x, position.y + y * scale.y, rect.localPosition.z};
        // With no parent, the local point is already in world space.
        return parent ? parent->TransformPoint(local) : local;
    };
    const auto a = toWorld(box.x, box.y);
    const auto b = toWorld(box.x + box.width, box.y + box.height);
    // A negative scale swaps the two corners, so each edge takes the smaller or larger value.
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

}  // namespace host
