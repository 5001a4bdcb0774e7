#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Clips the object's descendants to its rectangle (its screen-aligned bounds when rotated), for
/// drawing and for hits. Masks inside masks clip to the intersection.
class RectMask : public Component {
public:
    REELHOST_OBJECT(RectMask, Component)

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
