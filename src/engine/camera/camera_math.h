#pragma once

#include "base/vector.h"

namespace engine {

/// The rotation whose forward (+z) points along `forward` with +y as near `up` as it can be;
/// no rotation for a zero or non-finite direction.
base::Quaternion LookRotation(base::Vector3 forward, base::Vector3 up = {0, 1, 0});
/// The shorter-arc blend of two rotations, `t` in [0, 1].
base::Quaternion BlendRotation(base::Quaternion from, base::Quaternion to, float t);
base::Vector3 Lerp(base::Vector3 from, base::Vector3 to, float t);
/// Whether every component is a finite number.
bool IsFinite(base::Vector3 v);

}  // namespace engine
