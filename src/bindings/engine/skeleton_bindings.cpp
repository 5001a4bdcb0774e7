/*
 * Exposes skeletal animation to Lua: BindSkeletons registers the component types with the host and
 * then describes each class under its script name. The function templates take the component as
 * their first argument and are instantiated for both SkeletonGraphic and SkeletonRenderer, so the
 * two offer scripts the same playback methods. Playback calls go through the component's animation
 * state, while the duration lookup goes through its data asset and does not ask for the state.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

// Scripts reach a skeleton's animations through its component: the state lives inside it and is
// gone with it, so it never crosses on its own.
template <class T>
void SetAnimation(T& skeleton, std::int32_t track, std::string animation, bool loop) {
    // The state is fetched again on each call and no reference to it is stored, since it goes away
    // with its component.
    skeleton.RequireAnimationState().SetAnimation(track, animation, loop);
}
template <class T>
void AddAnimation(T& skeleton, std::int32_t track, std::string animation, bool loop, float delay) {
    skeleton.RequireAnimationState().AddAnimation(track, animation, loop, delay);
}
template <class T>
void ClearTracks(T& skeleton) {
    skeleton.RequireAnimationState().ClearTracks();
}
/// The name of the animation playing on the track, or nil.
template <class T>
std::optional<std::string> CurrentAnimation(T& skeleton, std::int32_t track) {
    const auto* entry = skeleton.RequireAnimationState().GetCurrent(track);
    if (!entry) return std::nullopt;
    // The name is copied into the result, so the string does not depend on the entry staying on
    // the track.
    return entry->animation->name;
}
template <class T>
float AnimationDuration(T& skeleton, std::string animation) {
    const auto* asset = skeleton.GetSkeletonDataAsset();
    // A component without an asset and an asset without this animation both end as null here, so
    // the one check below covers the two cases.
    const auto* found = asset ? asset->Data()->FindAnimation(animation) : nullptr;
    // Throwing keeps a mistyped name from passing for an animation of zero length.
    if (!found) throw base::ArgumentError("no animation \"" + animation + "\"");
    return found->duration;
}

// Scripts see this as skeletonGraphic, yet the parameter is any Component; which kinds can be
// followed is left to the follower.
void SetSkeletonComponent(BoneFollower& follower, Component* skeleton) {
    follower.SetSkeletonComponent(skeleton);
}
// followRotation sits inside the nested settings, which a single pointer to member cannot name, so
// an accessor pair stands in for a field binding.
bool FollowRotation(BoneFollower& follower) {
    return follower.settings.followRotation;
}
void SetFollowRotation(BoneFollower& follower, bool value) {
    follower.settings.followRotation = value;
}

}  // namespace

void BindSkeletons(lua::Namespace& engine) {
    host::RegisterEngineClass<SkeletonDataAsset>();
    host::RegisterEngineClass<SkeletonGraphic>();
    host::RegisterEngineClass<SkeletonRenderer>();
    host::RegisterEngineClass<BoneFollower>();

    engine.Class<SkeletonDataAsset, Object>("SkeletonDataAsset");
    // SkeletonRenderer below repeats these playback entries with its own instantiations; a method
    // added to one list has to be added to the other to keep the two alike.
    engine.Class<SkeletonGraphic, Graphic>("SkeletonGraphic")
        .Property<&SkeletonGraphic::GetSkeletonDataAsset, &SkeletonGraphic::SetSkeletonDataAsset>(
            "skeletonDataAsset")
        .Field<&SkeletonGraphic::startingAnimation>("startingAnimation")
        .Field<&SkeletonGraphic::startingLoop>("startingLoop")
        .Field<&SkeletonGraphic::timeScale>("timeScale")
        .Method<&SkeletonGraphic::IsValid>("IsValid")
        .Method<&SetAnimation<SkeletonGraphic>>("SetAnimation")
        .Method<&AddAnimation<SkeletonGraphic>>("AddAnimation")
        .Method<&ClearTracks<SkeletonGraphic>>("ClearTracks")
        .Method<&CurrentAnimation<SkeletonGraphic>>("CurrentAnimation")
        .Method<&AnimationDuration<SkeletonGraphic>>("AnimationDuration");
    // color is listed here because this class derives straight from Component; SkeletonGraphic
    // gets its color from Graphic, which BindUi describes.
    engine.Class<SkeletonRenderer, Component>("SkeletonRenderer")
        .Property<&SkeletonRenderer::GetSkeletonDataAsset, &SkeletonRenderer::SetSkeletonDataAsset>(
            "skeletonDataAsset")
        .Field<&SkeletonRenderer::startingAnimation>("startingAnimation")
        .Field<&SkeletonRenderer::startingLoop>("startingLoop")
        .Field<&SkeletonRenderer::timeScale>("timeScale")
        .Field<&SkeletonRenderer::color>("color")
        .Field<&SkeletonRenderer::sortingOrder>("sortingOrder")
        .Method<&SkeletonRenderer::IsValid>("IsValid")
        .Method<&SetAnimation<SkeletonRenderer>>("SetAnimation")
        .Method<&AddAnimation<SkeletonRenderer>>("AddAnimation")
        .Method<&ClearTracks<SkeletonRenderer>>("ClearTracks")
        .Method<&CurrentAnimation<SkeletonRenderer>>("CurrentAnimation")
        .Method<&AnimationDuration<SkeletonRenderer>>("AnimationDuration");
    // boneName has a getter only, so a script changes the bone through SetBone.
    engine.Class<BoneFollower, Component>("BoneFollower")
        .Property<&BoneFollower::GetSkeletonComponent, &SetSkeletonComponent>("skeletonGraphic")
        .Property<&BoneFollower::BoneName>("boneName")
        .Method<&BoneFollower::SetBone>("SetBone")
        .Property<&FollowRotation, &SetFollowRotation>("followBoneRotation")
        .Method<&BoneFollower::Valid>("IsValid");
}

}  // namespace bindings
