#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Makes the graphics of its canvas hittable by the event system's pointer rays. A canvas
/// without one (a nested canvas too) is seen but not touched.
class GraphicRaycaster : public Component {
public:
    REELHOST_OBJECT(GraphicRaycaster, Component)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
