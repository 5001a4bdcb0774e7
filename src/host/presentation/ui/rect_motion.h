#pragma once

#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

namespace host {

// Moving UI rectangles along one axis (0 x, 1 y) from code that also reads them back at once.
// Scroll views move their content by its anchored position, and the local position follows only
// at the next layout; these read the position as the values stand now and write through the
// anchored position, so a read after any write in the same frame sees it.

/// The rectangle's local position along the axis, from its values now.
float LocalAlong(const engine::RectTransform& rect, int axis);
void SetLocalAlong(engine::RectTransform& rect, int axis, float value);
void MoveLocalBy(engine::RectTransform& rect, base::Vector2 delta);
/// A tween of that position to `end`, whose target is the rectangle's transform.
engine::TweenHandle TweenLocalAlong(engine::RectTransform& rect, int axis, float end, float duration);

/// The rectangle's world-space edges from its values now (unrotated rectangles).
struct WorldEdges {
    float xMin, xMax, yMin, yMax;
};
WorldEdges WorldEdgesNow(const engine::RectTransform& rect);

}  // namespace host
