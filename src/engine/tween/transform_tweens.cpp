/*
 * Builds ready-made tweens for a transform's position, scale and rotation. Each public function
 * passes an end value with a getter and a setter to Shortcut, which binds the pair to a handle and
 * creates the tween in the current TweenSystem. The getter supplies the start value when the tween
 * starts, not at the call, so a delayed tween begins from the pose it finds then. Setters that
 * write a pose field directly call PoseWritten right after.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// The getters and setters hold the transform by handle: without safe mode a destroyed
// transform is a DestroyedError that stops the tween, never a stale pointer.
template <class T, class Get, class Set>
TweenHandle Shortcut(Transform& transform, T end, float duration, Get get, Set set) {
    const Handle<Transform> handle(transform);
    return TweenSystem::Current()
        .To(base::Delegate<T()>([handle, get] { return get(handle.Get()); }),
            base::Delegate<void(T)>([handle, set](T value) { set(handle.Get(), value); }), end, duration)
        .SetTarget(TweenTarget::Of(transform));
}

}  // namespace

TweenHandle TweenLocalMove(Transform& transform, base::Vector3 end, float duration) {
    return Shortcut(
        transform, end, duration, [](Transform& t) { return t.localPosition; },
        [](Transform& t, base::Vector3 v) {
            t.localPosition = v;
            t.PoseWritten();
        });
}

// Touches x alone, so it can run beside TweenLocalMoveY on the same transform. TweenLocalMove
// writes the whole vector and would overwrite x at each of its steps.
TweenHandle TweenLocalMoveX(Transform& transform, float end, float duration) {
    return Shortcut(
        transform, end, duration, [](Transform& t) { return t.localPosition.x; },
        [](Transform& t, float x) {
            t.localPosition.x = x;
            t.PoseWritten();
        });
}

TweenHandle TweenLocalMoveY(Transform& transform, float end, float duration) {
    return Shortcut(
        transform, end, duration, [](Transform& t) { return t.localPosition.y; },
        [](Transform& t, float y) {
            t.localPosition.y = y;
            t.PoseWritten();
        });
}

// Start, end and steps are all in the space of Position() and SetPosition(), so a localPosition
// value is not a valid end under a moved parent.
TweenHandle TweenMove(Transform& transform, base::Vector3 worldEnd, float duration) {
    return Shortcut(
        transform, worldEnd, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, base::Vector3 v) { t.SetPosition(v); });
}

TweenHandle TweenLocalScale(Transform& transform, base::Vector3 end, float duration) {
    return Shortcut(
        transform, end, duration, [](Transform& t) { return t.localScale; },
        [](Transform& t, base::Vector3 v) {
            t.localScale = v;
            t.PoseWritten();
        });
}

// The angles are tweened as numbers and made into a quaternion at each step. A quaternion keeps no
// count of turns: after a tween to 450 about z, the next one starts from the angles EulerAngles()
// finds, not from 450.
TweenHandle TweenLocalRotate(Transform& transform, base::Vector3 endDegrees, float duration) {
    return Shortcut(
        transform, endDegrees, duration, [](Transform& t) { return t.localRotation.EulerAngles(); },
        [](Transform& t, base::Vector3 v) {
            t.localRotation = base::Quaternion::Euler(v.x, v.y, v.z);
            t.PoseWritten();
        });
}

TweenHandle TweenRotate(Transform& transform, base::Vector3 worldEndDegrees, float duration) {
    return Shortcut(
        transform, worldEndDegrees, duration, [](Transform& t) { return t.Rotation().EulerAngles(); },
        [](Transform& t, base::Vector3 v) { t.SetRotation(base::Quaternion::Euler(v.x, v.y, v.z)); });
}

}  // namespace engine
