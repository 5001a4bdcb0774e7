/*
 * Lets Lua scripts build navigation meshes, query them and steer the agents that walk on them. A
 * script fills a NavMeshGeometry with planes and boxes and passes it to NavMesh.Build, which also
 * makes the result the active mesh. The mesh then answers nearest-point and path queries, while
 * agents are controlled through their own component binding.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

// Building a mesh from a script makes it the one the agents walk on.
std::shared_ptr<NavMesh> Build(NavMeshGeometry& geometry) {
    // The mesh is built before anything is switched, so if building throws, the previously active
    // mesh stays in place.
    auto mesh = NavMesh::Build(geometry);
    NavMesh::SetActive(mesh);
    return mesh;
}
// Same as Build, but for an agent of the given radius and height. Build settings not named in the
// braces keep their defaults.
std::shared_ptr<NavMesh> BuildFor(NavMeshGeometry& geometry, float agentRadius, float agentHeight) {
    auto mesh = NavMesh::Build(geometry, {.agentRadius = agentRadius, .agentHeight = agentHeight});
    NavMesh::SetActive(mesh);
    return mesh;
}
// The result is optional: when the engine finds no point, the script gets no value rather than a
// made-up position.
std::optional<base::Vector3> NearestPoint(NavMesh& mesh, base::Vector3 position, float reach) {
    return mesh.NearestPoint(position, reach);
}
// Only the corners are passed on; whatever else the engine's path result holds does not reach the
// script.
std::vector<base::Vector3> PathCorners(NavMesh& mesh, base::Vector3 from, base::Vector3 to) {
    return mesh.FindPath(from, to).corners;
}
int PolygonCount(NavMesh& mesh) {
    return mesh.PolygonCount();
}

}  // namespace

void BindNavigation(lua::Namespace& engine) {
    // Only the agent is a component and needs registering; the geometry and the mesh are bound as
    // plain classes without a base.
    host::RegisterEngineClass<NavMeshAgent>();

    // The script names carry a Path prefix that the engine's enumerators lack, such as PathPartial
    // for Partial.
    engine.Enum<NavPathStatus>("NavMeshPathStatus", {{"PathComplete", NavPathStatus::Complete},
                                                     {"PathPartial", NavPathStatus::Partial},
                                                     {"PathInvalid", NavPathStatus::Invalid}});
    engine.Class<NavMeshGeometry>("NavMeshGeometry")
        .Constructor<>()
        .Method<&NavMeshGeometry::AddPlane>("AddPlane")
        .Method<&NavMeshGeometry::AddBox>("AddBox");
    // Build has two forms under one name: geometry alone, or geometry with agent radius and
    // height.
    engine.Class<NavMesh>("NavMesh")
        .Static<&Build, &BuildFor>("Build")
        .Method<&NearestPoint>("NearestPoint")
        .Method<&PathCorners>("FindPath")
        .Property<&PolygonCount>("polygonCount");
    // destination is read-only as a property; a script sets a new one through SetDestination.
    // Likewise velocity, remainingDistance and the path states can be read but not assigned.
    engine.Class<NavMeshAgent, Component>("NavMeshAgent")
        .Property<&NavMeshAgent::Speed, &NavMeshAgent::SetSpeed>("speed")
        .Property<&NavMeshAgent::AngularSpeed, &NavMeshAgent::SetAngularSpeed>("angularSpeed")
        .Property<&NavMeshAgent::StoppingDistance, &NavMeshAgent::SetStoppingDistance>("stoppingDistance")
        .Field<&NavMeshAgent::obstacleAvoidanceType>("obstacleAvoidanceType")
        .Property<&NavMeshAgent::IsStopped, &NavMeshAgent::SetStopped>("isStopped")
        .Property<&NavMeshAgent::IsOnNavMesh>("isOnNavMesh")
        .Property<&NavMeshAgent::HasPath>("hasPath")
        .Property<&NavMeshAgent::PathPending>("pathPending")
        .Property<&NavMeshAgent::PathStatus>("pathStatus")
        .Property<&NavMeshAgent::Destination>("destination")
        .Property<&NavMeshAgent::RemainingDistance>("remainingDistance")
        .Property<&NavMeshAgent::Velocity>("velocity")
        .Property<&NavMeshAgent::HasArrived>("hasArrived")
        .Method<&NavMeshAgent::SetDestination>("SetDestination")
        .Method<&NavMeshAgent::Warp>("Warp")
        .Method<&NavMeshAgent::ResetPath>("ResetPath");
}

}  // namespace bindings
