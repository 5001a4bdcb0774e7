#pragma once

#include "base/vector.h"

#include <optional>

namespace engine {

class CameraComponent;
class RectTransform;

/// The point of a rectangle's local space (origin at its pivot) under a screen pixel, seen
/// through `camera` (nullptr for an overlay canvas); nothing when the rectangle is seen edge-on.
std::optional<base::Vector2> ScreenToLocal(const RectTransform& rect, base::Vector2 screenPoint,
                                           const CameraComponent* camera);

}  // namespace engine
