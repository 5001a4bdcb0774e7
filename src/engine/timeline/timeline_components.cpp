/*
 * Enters the timeline player in the component registry, under the type TimelinePlayer.
 */
#include "engine/timeline/timeline_components.h"

#include "engine/content/component_registry.h"
#include "engine/timeline/timeline_player.h"

namespace engine {

void RegisterTimelineComponents() {
    RegisterComponent<TimelinePlayer>();
}

}  // namespace engine
