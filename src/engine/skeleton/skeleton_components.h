#pragma once

namespace engine {

/// Lets templates, scenes and cloning name SkeletonGraphic, SkeletonRenderer and BoneFollower; a
/// copy of a skeleton component gets the original's data asset. Also registers the ".asset"
/// loader (RegisterSkeletonAssets). Safe to call more than once.
void RegisterSkeletonComponents();

}  // namespace engine
