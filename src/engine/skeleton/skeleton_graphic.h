#pragma once

#include "base/fields.h"
#include "engine/render/material.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/graphic.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

/// A skeleton drawn inside the UI: posed every frame in the animation stage, its slots drawn as
/// textured quads of the atlas, one mesh per run of slots with the same blend mode. A skeleton
/// unit is `pixelsPerUnit` UI units, with the skeleton's origin at the object's pivot. The graphic's
/// colour multiplies the skeleton's and each slot's colour.
///
/// The starting animation begins at the first activation with data (or when data is set on an
/// active graphic); activating it again later continues where it was.
class SkeletonGraphic : public Graphic, public SkeletonSource {
public:
    REELHOST_OBJECT(SkeletonGraphic, Graphic)

    SkeletonDataAsset* GetSkeletonDataAsset() const { return player.Asset(); }
    /// A fresh instance of the asset; on an active graphic the starting animation begins at once.
    void SetSkeletonDataAsset(SkeletonDataAsset* asset);
    /// Has data: an asset whose instance was made.
    bool IsValid() const { return player.Valid(); }

    /// nullptr without data.
    Skeleton* GetSkeleton() { return player.GetSkeleton(); }
    AnimationState* GetAnimationState() { return player.GetState(); }
    AnimationState& RequireAnimationState();

    /// Set on track 0 at the start; empty starts nothing.
    std::string startingAnimation;
    bool startingLoop = true;
    /// Multiplies the frame time; 0 pauses the skeleton.
    float timeScale = 1;

    /// The material for slots of a blend mode; nullptr gives the engine's own for that mode.
    Material* BlendMaterial(SlotBlend blend) const;
    void SetBlendMaterial(SlotBlend blend, Material* material);

    float pixelsPerUnit = 100;

    // SkeletonSource
    SkeletonPlayer& Player() override { return player; }
    float SkeletonUnit() const override { return pixelsPerUnit; }
    Component& SourceComponent() override { return *this; }
    void AdvanceSkeleton(float seconds) override;

    Texture2D* MainTexture() const override;
    std::span<const MeshPart> MeshParts() const override { return meshParts; }

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple_cat(
            Graphic::Fields(),
            std::tuple{base::Field{"startingAnimation", &SkeletonGraphic::startingAnimation},
                       base::Field{"startingLoop", &SkeletonGraphic::startingLoop},
                       base::Field{"timeScale", &SkeletonGraphic::timeScale},
                       base::Field{"pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit}});
    }
    /// Gives a copy the same data asset and materials (the declared fields travel by themselves).
    void CopyReferencesTo(SkeletonGraphic& copy) const;

protected:
    void PopulateMesh(Mesh2D& mesh, const Rect& rect) override;

private:
    void RefreshParts();
    void Start();

    SkeletonPlayer player;
    std::array<Handle<Material>, kSlotBlendCount> materials;
    std::vector<MeshPart> meshParts;
    bool registered = false;
};

/// The engine's shared material for a blend mode, made on first use.
Material& SkeletonBlendMaterial(SlotBlend blend);

}  // namespace engine
