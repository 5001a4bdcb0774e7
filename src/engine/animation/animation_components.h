#pragma once

namespace engine {

/// Registers the Animator for templates, scenes, cloning and scripts' AddComponent. In JSON:
///
///     {"type": "Animator", "speed": 1, "controller": { ...the controller... }}
///     {"type": "Animator", "controller": "Animators/TipsBubble"}
///
/// The second form loads the controller from a built-in resource (a JSON text asset). Safe to
/// call more than once.
void RegisterAnimationComponents();

}  // namespace engine
