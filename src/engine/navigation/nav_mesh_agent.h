#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

#include <tuple>
#include <vector>

namespace engine {

/// Walks its object along paths of the active navigation mesh, a corner at a time, at `speed`
/// units a second, and stops `stoppingDistance` short of the destination. An agent that is not
/// on the mesh gets false from SetDestination and Warp and does not move; values that are not
/// finite are refused with ArgumentError.
class NavMeshAgent : public Component {
public:
    REELHOST_OBJECT(NavMeshAgent, Component)

    float Speed() const { return speed; }
    void SetSpeed(float value);
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value);
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value);
    /// The avoidance quality level; kept for scripts, agents here do not avoid each other.
    int obstacleAvoidanceType = 4;

    /// A stopped agent keeps its path and does not move.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value) { stopped = value; }

    /// Finds a path to the point of the mesh nearest to `target`; false, with the status
    /// Invalid, when the agent or the target is off the mesh.
    bool SetDestination(base::Vector3 target);
    /// Puts the agent on the mesh point nearest to `position`, dropping its path; false when
    /// there is none.
    bool Warp(base::Vector3 position);
    void ResetPath();

    bool IsOnNavMesh() const;
    bool HasPath() const { return !corners.empty(); }
    /// Paths are found at once, so one is never pending.
    bool PathPending() const { return false; }
    NavPathStatus PathStatus() const { return status; }
    base::Vector3 Destination() const { return destination; }
    /// Along the path still to walk; 0 without a path.
    float RemainingDistance() const;
    base::Vector3 Velocity() const { return velocity; }
    /// A path was walked to within the stopping distance of its end.
    bool HasArrived() const { return arrived; }

    static auto Fields() {
        return std::tuple{base::Field{"speed", &NavMeshAgent::speed},
                          base::Field{"angularSpeed", &NavMeshAgent::angularSpeed},
                          base::Field{"stoppingDistance", &NavMeshAgent::stoppingDistance},
                          base::Field{"obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType},
                          base::Field{"isStopped", &NavMeshAgent::stopped}};
    }
    void CheckFields() const;

    PhaseMask Phases() const override { return Wants(Phase::Update); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    float speed = 3.5f, angularSpeed = 120, stoppingDistance = 0;
    bool stopped = false, arrived = false;
    NavPathStatus status = NavPathStatus::Invalid;
    base::Vector3 destination, velocity;
    std::vector<base::Vector3> corners;  // still to reach, nearest first
};

}  // namespace engine
