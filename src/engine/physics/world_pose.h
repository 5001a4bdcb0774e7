#pragma once

#include "base/vector.h"
#include "engine/scene/transform.h"

namespace engine::physics {

// A body's object is most often at the root, where its world pose is its local one: reading it
// straight saves composing a matrix for every body on every step.

inline base::Vector3 WorldPosition(const Transform& transform) {
    return transform.Parent() ? transform.Position() : transform.localPosition;
}

inline base::Quaternion WorldRotation(const Transform& transform) {
    return transform.Parent() ? transform.Rotation() : transform.localRotation;
}

}  // namespace engine::physics
