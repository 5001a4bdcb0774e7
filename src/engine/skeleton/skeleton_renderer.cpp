/*
 * Ties a skeleton player to the life of a world component. Enabling it, or setting an asset while
 * it is enabled, starts the animation and builds the meshes at once. After that SkeletonSystem
 * calls AdvanceSkeleton, and AppendTo adds the current meshes to a draw list for a given camera.
 * `registered` keeps joining and leaving the two systems in pairs.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include "base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_system.h"
#include "engine/ui/sorting_layers.h"

namespace engine {

void SkeletonRenderer::SetSkeletonDataAsset(SkeletonDataAsset* asset) {
    player.SetAsset(asset);
    if (IsActiveAndEnabled()) {
        player.StartOnce(startingAnimation, startingLoop);
        player.BuildMeshes(1, color);
    }
}

AnimationState& SkeletonRenderer::RequireAnimationState() {
    if (auto* state = player.GetState()) return *state;
    throw base::ArgumentError(Owner().Name() + " has no skeleton data");
}

void SkeletonRenderer::AdvanceSkeleton(float seconds) {
    if (!player.Valid()) return;
    player.Advance(seconds * timeScale);
    player.BuildMeshes(1, color);
}

void SkeletonRenderer::AppendTo(DrawList& list, std::int32_t camera) {
    const auto* asset = player.Asset();
    // Valid also tests the asset, so it must come first: `asset` may be null until then.
    if (!player.Valid() || !asset->Texture()) return;
    const auto world = GetTransform().LocalToWorld();
    // Takes the x axis, y axis and translation from the matrix columns; z is dropped.
    const Affine2D affine{world.At(0, 0), world.At(1, 0), world.At(0, 1),
                          world.At(1, 1), world.At(0, 3), world.At(1, 3)};
    const std::int32_t layer = SortingLayers::OrderOf(SortingLayers::IdOf(sortingLayerName));
    // Numbers the parts 0, 1, 2 so that they keep slot order within one layer and sorting order.
    std::uint32_t order = 0;
    for (const auto& part : player.Parts())
        list.Add({.mesh = &part.mesh,
                  .texture = asset->Texture(),
                  .material = &SkeletonBlendMaterial(part.blend),
                  .key = {layer, sortingOrder, order++},
                  .transform = affine,
                  .camera = camera});
}

void SkeletonRenderer::OnEnable() {
    if (player.Valid()) {
        player.StartOnce(startingAnimation, startingLoop);
        player.BuildMeshes(1, color);
    }
    if (!registered) {
        SkeletonSystem::Current().Add(*this);
        UiSystem::Instance().AddWorldDrawer(*this);
        registered = true;
    }
}

void SkeletonRenderer::OnDisable() {
    if (!registered) return;
    // Existing can be null, for instance once the system is destroyed.
    if (auto* system = SkeletonSystem::Existing()) system->Remove(*this);
    UiSystem::Instance().RemoveWorldDrawer(*this);
    registered = false;
}

}  // namespace engine
