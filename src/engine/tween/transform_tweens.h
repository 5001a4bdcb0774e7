#pragma once

#include "base/vector.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Transform;

// Tweens of a transform's pose, each with the transform as its target, so that killing the
// transform's tweens reaches them. Rotations go through Euler angles in degrees, so that a
// tween can turn more than half a turn: from 0 to 360 about z is one whole turn.

TweenHandle TweenLocalMove(Transform& transform, base::Vector3 end, float duration);
TweenHandle TweenLocalMoveX(Transform& transform, float end, float duration);
TweenHandle TweenLocalMoveY(Transform& transform, float end, float duration);
TweenHandle TweenMove(Transform& transform, base::Vector3 worldEnd, float duration);
TweenHandle TweenLocalScale(Transform& transform, base::Vector3 end, float duration);
TweenHandle TweenLocalRotate(Transform& transform, base::Vector3 endDegrees, float duration);
TweenHandle TweenRotate(Transform& transform, base::Vector3 worldEndDegrees, float duration);

}  // namespace engine
