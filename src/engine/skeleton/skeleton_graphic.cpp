/*
 * Draws a skeleton as UI mesh parts. Setting an asset gives the player a new instance, rebuilds
 * the part list from it and, on an active graphic, starts the animation. While enabled, the
 * graphic is registered with the skeleton system; AdvanceSkeleton moves the player on and then
 * rebuilds its meshes from the new pose. The part list holds pointers to the player's meshes, so
 * it has to be refreshed when the player's parts, the texture or a material changes.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "base/error.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_system.h"

namespace engine {

Material& SkeletonBlendMaterial(SlotBlend blend) {
    static std::array<Handle<Material>, kSlotBlendCount> shared;
    auto& handle = shared[static_cast<int>(blend)];
    // The cache holds handles, so a material that has been destroyed reads as null here and is
    // made again.
    if (auto* material = handle.TryGet()) return *material;
    // Both tables are indexed by SlotBlend and must keep its order: Multiply is 2 and picks the
    // third entry of each.
    constexpr BlendMode modes[] = {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply,
                                   BlendMode::Screen};
    constexpr const char* names[] = {"Skeleton/Normal", "Skeleton/Additive", "Skeleton/Multiply",
                                     "Skeleton/Screen"};
    auto* material = ObjectTable::Create<Material>("Default");
    material->SetName(names[static_cast<int>(blend)]);
    material->blendMode = modes[static_cast<int>(blend)];
    handle = Handle<Material>(material);
    return *material;
}

void SkeletonGraphic::SetSkeletonDataAsset(SkeletonDataAsset* asset) {
    player.SetAsset(asset);
    RefreshParts();
    if (IsActiveAndEnabled()) Start();
}

AnimationState& SkeletonGraphic::RequireAnimationState() {
    if (auto* state = player.GetState()) return *state;
    throw base::ArgumentError(Owner().Name() + " has no skeleton data");
}

Material* SkeletonGraphic::BlendMaterial(SlotBlend blend) const {
    auto* chosen = materials[static_cast<int>(blend)].TryGet();
    return chosen ? chosen : &SkeletonBlendMaterial(blend);
}

void SkeletonGraphic::SetBlendMaterial(SlotBlend blend, Material* material) {
    materials[static_cast<int>(blend)] = Handle<Material>(material);
    RefreshParts();
}

Texture2D* SkeletonGraphic::MainTexture() const {
    const auto* asset = player.Asset();
    return asset ? asset->Texture() : nullptr;
}

void SkeletonGraphic::RefreshParts() {
    meshParts.clear();
    auto* texture = MainTexture();
    for (const auto& part : player.Parts())
        meshParts.push_back({&part.mesh, texture, BlendMaterial(part.blend)});
    SetVerticesDirty();
}

void SkeletonGraphic::Start() {
    player.StartOnce(startingAnimation, startingLoop);
    // Building the meshes here gives the graphic a pose to draw before its first advance.
    player.BuildMeshes(pixelsPerUnit, VertexColor());
}

void SkeletonGraphic::AdvanceSkeleton(float seconds) {
    if (!player.Valid()) return;
    // The atlas texture may be attached to the asset after the graphic got it, or be destroyed.
    if (!meshParts.empty() && meshParts.front().texture != MainTexture()) RefreshParts();
    player.Advance(seconds * timeScale);
    player.BuildMeshes(pixelsPerUnit, VertexColor());
}

void SkeletonGraphic::PopulateMesh(Mesh2D&, const Rect&) {
    // Everything is drawn by the parts, which follow the pose rather than the rectangle.
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    if (player.Valid()) Start();
    // The flag keeps the graphic from being added twice and tells OnDisable whether there is
    // anything to remove.
    if (!registered) {
        SkeletonSystem::Current().Add(*this);
        registered = true;
    }
}

void SkeletonGraphic::OnDisable() {
    Graphic::OnDisable();
    if (registered) {
        // Existing() may give null, in which case there is no list to leave and only the flag is
        // cleared.
        if (auto* system = SkeletonSystem::Existing()) system->Remove(*this);
        registered = false;
    }
}

void SkeletonGraphic::CopyReferencesTo(SkeletonGraphic& copy) const {
    // Materials go first: setting the asset calls RefreshParts, which reads them into the copy's
    // part list.
    copy.materials = materials;
    copy.SetSkeletonDataAsset(player.Asset());
}

}  // namespace engine
