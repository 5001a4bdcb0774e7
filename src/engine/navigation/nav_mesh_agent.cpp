/*
 * Moves a scene object along a path found on the active navigation mesh. SetDestination does the
 * whole search at once and stores the corners still ahead; OnUpdate then spends each frame's
 * distance on them from the front and removes those it reaches. An empty corner list means there
 * is nothing to walk, and the arrived flag tells a finished walk from one that was reset or never
 * found.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cmath>

namespace engine {
namespace {

// How far sideways an agent may stand from the mesh and still be on it.
constexpr float onMeshReach = 0.3f;

bool Finite(base::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float NonNegative(float value, const char* what) {
    if (!std::isfinite(value) || value < 0)
        throw base::ArgumentError(std::string(what) + " must be finite and not negative");
    return value;
}

float Horizontal(base::Vector3 a, base::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void NavMeshAgent::SetSpeed(float value) {
    speed = NonNegative(value, "agent speed");
}

void NavMeshAgent::SetAngularSpeed(float value) {
    angularSpeed = NonNegative(value, "agent angular speed");
}

void NavMeshAgent::SetStoppingDistance(float value) {
    stoppingDistance = NonNegative(value, "stopping distance");
}

// Repeats the setters' checks for values that were written to the fields directly.
void NavMeshAgent::CheckFields() const {
    NonNegative(speed, "agent speed");
    NonNegative(angularSpeed, "agent angular speed");
    NonNegative(stoppingDistance, "stopping distance");
}

bool NavMeshAgent::IsOnNavMesh() const {
    const auto mesh = NavMesh::Active();
    if (!mesh || !IsActiveAndEnabled()) return false;
    const auto position = GetTransform().Position();
    const auto nearest = mesh->NearestPoint(position, onMeshReach);
    // The search covers a box, so a hit may lie further off than the reach: 0.3 along both x and z
    // is about 0.42 away. Height is left out, as the object's origin may sit above the surface.
    return nearest && Horizontal(*nearest, position) <= onMeshReach;
}

bool NavMeshAgent::SetDestination(base::Vector3 target) {
    if (!Finite(target)) throw base::ArgumentError("destination must be finite");
    // The old path is dropped before the new one is looked for, so a failed call leaves the agent
    // standing. Only a target that is not finite throws with the old path intact.
    corners.clear();
    arrived = false;
    velocity = {};
    status = NavPathStatus::Invalid;
    destination = target;
    if (!IsOnNavMesh()) return false;
    auto path = NavMesh::Active()->FindPath(GetTransform().Position(), target);
    status = path.status;
    if (path.status == NavPathStatus::Invalid) return false;
    // The first corner is the agent's own place on the mesh, so walking starts with the second.
    corners.assign(path.corners.begin() + (path.corners.empty() ? 0 : 1), path.corners.end());
    if (!path.corners.empty()) destination = path.corners.back();
    if (RemainingDistance() <= stoppingDistance) {
        corners.clear();
        arrived = true;
    }
    return true;
}

bool NavMeshAgent::Warp(base::Vector3 position) {
    if (!Finite(position)) throw base::ArgumentError("warp position must be finite");
    const auto mesh = NavMesh::Active();
    const auto nearest = mesh ? mesh->NearestPoint(position, onMeshReach) : std::nullopt;
    if (!nearest) return false;
    ResetPath();
    GetTransform().SetPosition(*nearest);
    return true;
}

void NavMeshAgent::ResetPath() {
    corners.clear();
    velocity = {};
    arrived = false;
    status = NavPathStatus::Invalid;
}

float NavMeshAgent::RemainingDistance() const {
    if (corners.empty()) return 0;
    auto at = GetTransform().Position();
    float distance = 0;
    for (const auto corner : corners) {
        distance += (corner - at).Magnitude();
        at = corner;
    }
    return distance;
}

void NavMeshAgent::OnUpdate() {
    velocity = {};
    if (corners.empty() || stopped) return;
    Transform& transform = GetTransform();
    const auto start = transform.Position();
    auto at = start;
    float budget = speed * Runtime::Current().DeltaTime();
    while (!corners.empty() && budget > 0) {
        const auto toCorner = corners.front() - at;
        const float length = toCorner.Magnitude();
        // Leftover distance carries over: with a budget of 0.35 and a corner 0.2 away, 0.15 goes
        // towards the next one. A corner of length 0 is consumed here too, so the division below
        // never meets zero.
        if (length <= budget) {
            at = corners.front();
            budget -= length;
            corners.erase(corners.begin());
        } else {
            at = at + toCorner * (budget / length);
            budget = 0;
        }
    }
    transform.SetPosition(at);
    const float seconds = Runtime::Current().DeltaTime();
    // Stays zero in a frame without elapsed time, where the division would fail.
    if (seconds > 0) velocity = (at - start) / seconds;
    if (RemainingDistance() <= stoppingDistance) {
        corners.clear();
        arrived = true;
    }
}

void NavMeshAgent::OnDisable() {
    velocity = {};
}

}  // namespace engine
