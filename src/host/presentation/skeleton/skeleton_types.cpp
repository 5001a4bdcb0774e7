/*
 * Registers the engine's skeleton components first and then the host's slot follower, so one call
 * covers both.
 */
#include "host/presentation/skeleton/skeleton_types.h"

#include "engine/content/component_registry.h"
#include "engine/skeleton/skeleton_components.h"
#include "host/presentation/skeleton/slot_follower_graphic.h"

namespace host {

void RegisterSkeletonTypes() {
    engine::RegisterSkeletonComponents();
    engine::RegisterComponent<SlotFollowerGraphic>();
}

}  // namespace host
