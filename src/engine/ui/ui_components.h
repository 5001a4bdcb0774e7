#pragma once

namespace engine {

/// Registers every UI component type for templates, scenes, cloning and scripts' AddComponent.
/// Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
