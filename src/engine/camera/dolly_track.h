#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

/// A path of straight segments through waypoints given in the track object's local space. A
/// position along it counts waypoints: 0 is the first, 1.5 half-way from the second to the third.
class DollyTrack : public Component {
public:
    REELHOST_OBJECT(DollyTrack, Component)

    /// A looped track joins its last waypoint back to its first.
    bool looped = false;

    /// Throws ArgumentError for a non-finite point.
    void AddWaypoint(base::Vector3 local);
    void ClearWaypoints() { waypoints.clear(); }
    int WaypointCount() const { return static_cast<int>(waypoints.size()); }
    /// The furthest position: the last waypoint's index, or the count when looped.
    float MaxPosition() const;
    /// The world point at that position, clamped (wrapped when looped); the track's own position
    /// without waypoints. A non-finite position reads as 0.
    base::Vector3 EvaluatePosition(float position) const;

private:
    std::vector<base::Vector3> waypoints;
};

}  // namespace engine
