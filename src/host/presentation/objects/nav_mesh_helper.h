#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class NavMeshAgent;
class MeshRenderer;
}  // namespace engine

namespace host {

/// Drives its object's navigation agent for the scripts. Each operation first finds the agent on
/// the object when it has none (as Init does).
class NavMeshHelper : public engine::Component {
public:
    REELHOST_OBJECT(NavMeshHelper, engine::Component)

    engine::Handle<engine::NavMeshAgent> _agent;
    /// The last destination or warp point.
    base::Vector3 target;
    /// Set in templates; not used by the operations.
    engine::Handle<engine::MeshRenderer> _humMeshRender;

    void Init();
    void OnStart() override { Init(); }

    /// False when the object is inactive or the agent is off the mesh; else the agent's answer.
    bool SetDestination(float x, float y, float z);
    /// Warps the agent there when the object is active.
    void SetPositionImme(float x, float y, float z);
    bool GetNavMeshEnabled();
    void SetNavMeshEnabled(bool enabled);
    void NavMeshAgentObstacleAvoidanceType(std::int32_t level);
    void SetSpeed(float value);
    float GetSpeed();
    void SetAngularSpeed(float value);
    float GetAngularSpeed();
    float GetStoppingDistance();
    void SetStoppingDistance(float value);
    void ResetPath();
    /// True when the agent is enabled on the mesh with no path pending and closer than its
    /// stopping distance.
    bool IsArriveDest();
    void StopNavigation();
    void ResumeNavigation();

private:
    engine::NavMeshAgent* Agent();
};

}  // namespace host
