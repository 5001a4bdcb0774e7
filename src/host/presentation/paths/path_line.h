#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"

#include <vector>

namespace host {

/// The points of a drawn line, in world space, and its widths. The path-flight screens keep
/// their paths here; drawing lines in 3D is no part of this host, so it only holds them.
class PathLine : public engine::Component {
public:
    REELHOST_OBJECT(PathLine, engine::Component)

    float startWidth = 0.1f, endWidth = 0.1f;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Shortens the line, or pads it with points at the origin.
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
    void SetPositions(std::vector<base::Vector3> points) { positions = std::move(points); }

private:
    std::vector<base::Vector3> positions;
};

}  // namespace host
