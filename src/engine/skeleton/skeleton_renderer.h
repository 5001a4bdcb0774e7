#pragma once

#include "base/fields.h"
#include "engine/scene/component.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/ui_system.h"

#include <string>
#include <tuple>

namespace engine {

/// A skeleton in the world, drawn by every camera like a sprite renderer: one skeleton unit is one
/// world unit at the object's transform. It poses in the animation stage like the UI skeleton;
/// `AddAnimation` on an empty track starts it at once, which is how a world skeleton is usually
/// given something to play.
class SkeletonRenderer : public Component, public SkeletonSource, public WorldDrawer {
public:
    REELHOST_OBJECT(SkeletonRenderer, Component)

    SkeletonDataAsset* GetSkeletonDataAsset() const { return player.Asset(); }
    void SetSkeletonDataAsset(SkeletonDataAsset* asset);
    bool IsValid() const { return player.Valid(); }
    Skeleton* GetSkeleton() { return player.GetSkeleton(); }
    /// Throws ArgumentError without data.
    AnimationState& RequireAnimationState();

    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    base::Color color{1, 1, 1, 1};
    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;

    // SkeletonSource
    SkeletonPlayer& Player() override { return player; }
    float SkeletonUnit() const override { return 1; }
    Component& SourceComponent() override { return *this; }
    void AdvanceSkeleton(float seconds) override;

    // WorldDrawer
    void AppendTo(DrawList& list, std::int32_t camera) override;

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"startingAnimation", &SkeletonRenderer::startingAnimation},
                          base::Field{"startingLoop", &SkeletonRenderer::startingLoop},
                          base::Field{"timeScale", &SkeletonRenderer::timeScale},
                          base::Field{"color", &SkeletonRenderer::color},
                          base::Field{"sortingLayerName", &SkeletonRenderer::sortingLayerName},
                          base::Field{"sortingOrder", &SkeletonRenderer::sortingOrder}};
    }
    void CopyReferencesTo(SkeletonRenderer& copy) const { copy.SetSkeletonDataAsset(player.Asset()); }

private:
    SkeletonPlayer player;
    bool registered = false;
};

}  // namespace engine
