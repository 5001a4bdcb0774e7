/*
 * Gives scripts a narrow set of navigation calls on the agent that sits on the same object. Every
 * method gets the agent through Agent(), which looks it up on first use, so no set-up call has to
 * come first. Without an agent, setters do nothing and getters give 0 or false. Calls that steer
 * the agent also need the object to be active.
 */
#include "host/presentation/objects/nav_mesh_helper.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"

namespace host {

// Searches only while the handle is empty, so repeated calls are cheap and an agent added later is
// still found.
void NavMeshHelper::Init() {
    if (!_agent.TryGet())
        if (auto* agent = Owner().GetComponent<engine::NavMeshAgent>())
            _agent = engine::Handle<engine::NavMeshAgent>(*agent);
}

engine::NavMeshAgent* NavMeshHelper::Agent() {
    Init();
    return _agent.TryGet();
}

// False means the request was refused; when a check here refuses it, target keeps its earlier
// value.
bool NavMeshHelper::SetDestination(float x, float y, float z) {
    auto* agent = Agent();
    if (!Owner().ActiveInHierarchy() || !agent || !agent->IsOnNavMesh()) return false;
    target = {x, y, z};
    return agent->SetDestination(target);
}

// Unlike SetDestination, this does not require the agent to be on the mesh already.
void NavMeshHelper::SetPositionImme(float x, float y, float z) {
    auto* agent = Agent();
    if (!Owner().ActiveInHierarchy() || !agent) return;
    target = {x, y, z};
    agent->Warp(target);
}

bool NavMeshHelper::GetNavMeshEnabled() {
    auto* agent = Agent();
    return agent && agent->Enabled();
}

// Works on an inactive object too, as only the agent is needed.
void NavMeshHelper::SetNavMeshEnabled(bool enabled) {
    if (auto* agent = Agent()) agent->SetEnabled(enabled);
}

void NavMeshHelper::NavMeshAgentObstacleAvoidanceType(std::int32_t level) {
    if (auto* agent = Agent()) agent->obstacleAvoidanceType = level;
}

void NavMeshHelper::SetSpeed(float value) {
    if (auto* agent = Agent()) agent->SetSpeed(value);
}

float NavMeshHelper::GetSpeed() {
    auto* agent = Agent();
    return agent ? agent->Speed() : 0.0f;
}

void NavMeshHelper::SetAngularSpeed(float value) {
    if (auto* agent = Agent()) agent->SetAngularSpeed(value);
}

float NavMeshHelper::GetAngularSpeed() {
    auto* agent = Agent();
    return agent ? agent->AngularSpeed() : 0.0f;
}

float NavMeshHelper::GetStoppingDistance() {
    auto* agent = Agent();
    return agent ? agent->StoppingDistance() : 0.0f;
}

void NavMeshHelper::SetStoppingDistance(float value) {
    if (auto* agent = Agent()) agent->SetStoppingDistance(value);
}

void NavMeshHelper::ResetPath() {
    auto* agent = Agent();
    if (Owner().ActiveInHierarchy() && agent && agent->IsOnNavMesh()) agent->ResetPath();
}

// A path still being computed does not count as arrived. The comparison is strict: with a stopping
// distance of 0.5, 0.49 left is arrived and 0.5 is not.
bool NavMeshHelper::IsArriveDest() {
    auto* agent = Agent();
    if (!Owner().ActiveInHierarchy() || !agent || !agent->IsOnNavMesh() || !agent->Enabled()) return false;
    return !agent->PathPending() && agent->RemainingDistance() < agent->StoppingDistance();
}

// Only sets the stopped flag; target stays, and ResumeNavigation clears the flag.
void NavMeshHelper::StopNavigation() {
    auto* agent = Agent();
    if (Owner().ActiveInHierarchy() && agent) agent->SetStopped(true);
}

void NavMeshHelper::ResumeNavigation() {
    auto* agent = Agent();
    if (Owner().ActiveInHierarchy() && agent) agent->SetStopped(false);
}

}  // namespace host
