#pragma once

namespace engine {

/// Lets templates and scenes name the 3D and 2D bodies, colliders and contact events.
void RegisterPhysicsComponents();

}  // namespace engine
