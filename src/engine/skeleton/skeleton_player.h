#pragma once

#include "engine/render/mesh_2d.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_asset.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Component;

/// What the UI and world skeleton components share: the data asset, the posed instance and its
/// animation state, and the meshes it draws — one per run of slots
/// with the same blend mode, in drawing order. Sized when the data is set, so that a steady frame
/// allocates nothing.
class SkeletonPlayer {
public:
    SkeletonDataAsset* Asset() const { return asset.TryGet(); }
    /// Builds a fresh instance of the asset's data (nothing for nullptr), in the setup pose.
    void SetAsset(SkeletonDataAsset* value);
    /// Sets `animation` on track 0 (nothing for an empty name) unless this instance already started
    /// once; for the first activation. Throws ArgumentError for an animation the skeleton lacks.
    void StartOnce(const std::string& animation, bool loop);

    bool Valid() const { return skeleton.has_value() && asset.TryGet(); }
    Skeleton* GetSkeleton() { return skeleton ? &*skeleton : nullptr; }
    AnimationState* GetState() { return state ? &*state : nullptr; }

    /// Moves the animation on by `seconds` and poses the skeleton.
    void Advance(float seconds);
    /// Refills the meshes from the pose: `unit` object units per skeleton unit, `tint` multiplies
    /// the skeleton's and each slot's colour.
    void BuildMeshes(float unit, base::Color tint);

    struct Part {
        SlotBlend blend;
        std::int32_t firstSlot, endSlot;
        Mesh2D mesh;
    };
    std::span<const Part> Parts() const { return parts; }

private:
    Handle<SkeletonDataAsset> asset;
    std::optional<Skeleton> skeleton;
    std::optional<AnimationState> state;
    std::vector<Part> parts;
    bool started = false;
};

/// The side of a skeleton component that followers and the frame's animation stage see.
class SkeletonSource {
public:
    virtual SkeletonPlayer& Player() = 0;
    /// Object-space units per skeleton unit: the UI draws skeleton units as pixels of its canvas.
    virtual float SkeletonUnit() const = 0;
    virtual Component& SourceComponent() = 0;
    /// Called once a frame in the animation stage, with the scaled frame time.
    virtual void AdvanceSkeleton(float seconds) = 0;

protected:
    ~SkeletonSource() = default;
};

/// The skeleton component on a component's object (UI or world), or nullptr.
SkeletonSource* SkeletonSourceOf(Component* component);

}  // namespace engine
