/*
 * Turns a position counted in waypoints into a world point: the whole part picks a segment and the
 * fraction a place on it. Mixing is done in local space and transformed last, so the path follows
 * its object.
 */
#include "engine/camera/dolly_track.h"

#include "base/error.h"
#include "engine/camera/camera_math.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DollyTrack::AddWaypoint(base::Vector3 local) {
    if (!IsFinite(local)) throw base::ArgumentError("a waypoint must be finite");
    waypoints.push_back(local);
}

float DollyTrack::MaxPosition() const {
    // Without this, the unsigned size - 1 would wrap round.
    if (waypoints.empty()) return 0;
    return static_cast<float>(looped ? waypoints.size() : waypoints.size() - 1);
}

base::Vector3 DollyTrack::EvaluatePosition(float position) const {
    if (waypoints.empty()) return GetTransform().Position();
    if (!std::isfinite(position)) position = 0;
    const float end = MaxPosition();
    if (looped && end > 0) {
        position = std::fmod(position, end);
        // With four looped points, -0.5 becomes 3.5, half-way from the last back to the first.
        if (position < 0) position += end;
    } else {
        position = std::clamp(position, 0.0f, end);
    }
    const auto count = waypoints.size();
    // The cap matters at the end of an open track, and when adding a tiny negative position rounds
    // to `end`; then t is 1 and the point is the first waypoint.
    const auto index = std::min(static_cast<std::size_t>(position), count - 1);
    const auto next = looped ? (index + 1) % count : std::min(index + 1, count - 1);
    const float t = position - static_cast<float>(index);
    return GetTransform().TransformPoint(Lerp(waypoints[index], waypoints[next], t));
}

}  // namespace engine
