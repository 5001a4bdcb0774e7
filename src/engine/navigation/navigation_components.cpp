/*
 * Enters NavMeshAgent, the component that walks mesh paths, in the component registry.
 */
#include "engine/navigation/navigation_components.h"

#include "engine/content/component_registry.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

void RegisterNavigationComponents() {
    RegisterComponent<NavMeshAgent>();
}

}  // namespace engine
