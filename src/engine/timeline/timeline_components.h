#pragma once

namespace engine {

/// Registers the timeline player for templates, scenes, cloning and scripts' AddComponent.
void RegisterTimelineComponents();

}  // namespace engine
