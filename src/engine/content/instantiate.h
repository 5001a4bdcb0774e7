#pragma once

namespace engine {

class SceneObject;
class Transform;

/// Makes a copy of `original` and its subtree in the active scene, under `parent` (nullptr: the
/// scene's top), with the local pose of the original. The copy is named like the original with
/// the engine's "(Clone)" suffix. Components are copied by their declared fields; a component type
/// the registry does not know is left out with an error line. The copy's components wake up after
/// the whole tree is in place.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace engine
