#include "bindings/handle_property.h"
#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "engine/scene/transform.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/skeleton/slot_follower_graphic.h"
#include "host/presentation/skeleton/spine_manager.h"
#include "lua/delegate_convert.h"

#include <optional>

namespace bindings {
namespace {

using base::Vector3;
using engine::SceneObject;
using engine::Transform;
using host::SlotFollowerGraphic;
using host::SpineData;
using host::SpineManager;
using Action = std::optional<base::Delegate<void()>>;
template <class T>
using Opt = std::optional<T>;

// The scripts leave out trailing arguments; these give them the manager's defaults. A parent or
// world object that is gone counts as none: the manager then uses its instance root, or does nothing.
SceneObject* PlaySpine(const std::string& name, Vector3 position, Maybe<Transform> parent,
                       Opt<std::int32_t> childIndex, Opt<bool> loop, Opt<float> alpha,
                       Opt<std::int32_t> order) {
    return &SpineManager::PlaySpine(name, position, parent, childIndex.value_or(-1), loop.value_or(true),
                                    alpha.value_or(1), order.value_or(-1));
}
SceneObject* PlaySpineAnimation(const std::string& name, const std::string& animation, Vector3 position,
                                Maybe<Transform> parent, Opt<std::int32_t> childIndex, Opt<bool> loop,
                                Opt<float> alpha, Opt<std::int32_t> order) {
    return &SpineManager::PlaySpine(name, animation, position, parent, childIndex.value_or(-1),
                                    loop.value_or(true), alpha.value_or(1), order.value_or(-1));
}
SceneObject* PlayAnimationsByName(const std::string& name, const std::vector<std::string>& animations,
                                  Vector3 position, Maybe<Transform> parent, Opt<std::int32_t> childIndex,
                                  Opt<bool> lastLoop, Opt<float> delay, Opt<float> alpha,
                                  Opt<std::int32_t> order) {
    return &SpineManager::SpinePlayAnimations(name, animations, position, parent, childIndex.value_or(-1),
                                              lastLoop.value_or(false), delay.value_or(0), alpha.value_or(1),
                                              order.value_or(-1));
}
void PlayAnimationsOn(SceneObject& spine, const std::vector<std::string>& animations, Opt<bool> lastLoop,
                      Opt<float> delay) {
    SpineManager::SpinePlayAnimations(spine, animations, lastLoop.value_or(false), delay.value_or(0));
}
void PlayAnimation(SceneObject& spine, const std::string& animation, bool loop) {
    SpineManager::SpinePlayAnimation(spine, animation, loop);
}
void PlayAnimationAt(SceneObject& spine, const std::string& animation, Vector3 position, bool loop) {
    SpineManager::SpinePlayAnimation(spine, animation, position, loop);
}
void AddAniamtion(SceneObject& spine, const std::string& animation, bool loop, Opt<float> delay) {
    SpineManager::AddAniamtion(spine, animation, loop, delay.value_or(0));
}
void DoAlpha(SceneObject& spine, float endAlpha, float duration, const Action& onComplete) {
    SpineManager::SpineDoAlpha(spine, endAlpha, duration, onComplete.value_or(nullptr));
}
void DoAlphaFrom(SceneObject& spine, float startAlpha, float endAlpha, float duration,
                 const Action& onComplete) {
    SpineManager::SpineDoAlpha(spine, startAlpha, endAlpha, duration, onComplete.value_or(nullptr));
}
float DurationOn(SceneObject& spine, const std::string& animation) {
    return SpineManager::SpineGetAnimationDuration(spine, animation);
}
float DurationByName(const std::string& name, const std::string& animation) {
    return SpineManager::SpineGetAnimationDuration(name, animation);
}
void DestroySpine(SceneObject& spine, Opt<bool> force) {
    SpineManager::DestroySpine(spine, force.value_or(false));
}
void ClearAll(Opt<bool> force) {
    SpineManager::ClearSpineObjects(force.value_or(false));
}
void ClearNamed(const std::string& name) {
    SpineManager::ClearSpineObjects(name);
}
void Play3DSpine(Maybe<Transform> spine, const std::string& folder, const std::string& spineName,
                 const std::string& clip, Opt<bool> loop) {
    SpineManager::Play3DSpine(spine, folder, spineName, clip, loop.value_or(true));
}
// A bundle that is gone has no list left to forget.
void RemoveBundleNameList(Maybe<engine::AssetBundle> bundle) {
    if (bundle) SpineManager::RemoveBundleNameList(*bundle.object);
}
void AddDontClearOne(const std::string& name) {
    SpineManager::AddDontClear(name);
}
void AddDontClearMany(const std::vector<std::string>& names) {
    SpineManager::AddDontClear(names);
}
void ClearDontClearAll() {
    SpineManager::ClearDontClear();
}
void ClearDontClearOne(const std::string& name) {
    SpineManager::ClearDontClear(name);
}

template <auto Bind>
void BindTo(SceneObject& target, SceneObject& spine, std::string name, bool tobeChild,
            Opt<bool> keepOriginScale, Opt<bool> followRotation, Opt<bool> followLocalScale,
            Opt<bool> followParentWorldScale, Opt<bool> followFlip, Opt<bool> followZPosition) {
    Bind(target, spine, name, tobeChild, keepOriginScale.value_or(true), followRotation.value_or(true),
         followLocalScale.value_or(true), followParentWorldScale.value_or(true), followFlip.value_or(true),
         followZPosition.value_or(false));
}

engine::SkeletonGraphic* FollowedSkeleton(SlotFollowerGraphic& follower) {
    return follower.SkeletonGraphic();
}
void SetFollowedSkeleton(SlotFollowerGraphic& follower, engine::SkeletonGraphic* graphic) {
    follower.SetSkeletonGraphic(graphic);
}

Transform* SkeletonTransformOf(SlotFollowerGraphic& follower) {
    return follower.SkeletonTransform();
}
bool SkeletonTransformIsParent(SlotFollowerGraphic& follower) {
    return follower.SkeletonTransformIsParent();
}
bool FollowerValid(SlotFollowerGraphic& follower) {
    return follower.Valid();
}

}  // namespace

void BindSpines(lua::Namespace& host) {
    host::RegisterEngineClass<SlotFollowerGraphic>();

    host.Class<SpineData>("SpineData")
        .Constructor<>()
        .Field<&SpineData::StartAnimation>("StartAnimation")
        .Field<&SpineData::UsingPool>("UsingPool")
        .Field<&SpineData::PoolPreload>("PoolPreload");
    host.Class<SlotFollowerGraphic, engine::Component>("SlotFollowerGraphic")
        .Fields()
        .Property<&FollowedSkeleton, &SetFollowedSkeleton>("SkeletonGraphic")
        .Method<&SlotFollowerGraphic::SetSlot>("SetSlot")
        .Method<&SlotFollowerGraphic::Initialize>("Initialize")
        .Method<&SlotFollowerGraphic::Valid>("IsValid")
        .Property<&HandleGet<&SlotFollowerGraphic::TxtCmpt>, &HandleSet<&SlotFollowerGraphic::TxtCmpt>>(
            "TxtCmpt")
        .Property<&HandleGet<&SlotFollowerGraphic::ImgCmpt>, &HandleSet<&SlotFollowerGraphic::ImgCmpt>>(
            "ImgCmpt")
        .Property<&SkeletonTransformOf>("skeletonTransform")
        .Property<&SkeletonTransformIsParent>("skeletonTransformIsParent")
        .Property<&FollowerValid>("valid");
    host.Class<SpineManager>("SpineManager")
        .Static<&SpineManager::LoadSpine>("LoadSpine")
        .Static<&SpineManager::TryLoadSpine>("TryLoadSpine")
        .Static<&PlaySpine, &PlaySpineAnimation>("PlaySpine")
        .Static<&PlayAnimationsByName, &PlayAnimationsOn>("SpinePlayAnimations")
        .Static<&PlayAnimation, &PlayAnimationAt>("SpinePlayAnimation")
        .Static<&AddAniamtion>("AddAniamtion")
        .Static<&SpineManager::PausedSpine>("PausedSpine")
        .Static<&SpineManager::ResumeSpine>("ResumeSpine")
        .Static<&SpineManager::SpineSetOrder>("SpineSetOrder")
        .Static<&SpineManager::SpineSetAlpha>("SpineSetAlpha")
        .Static<&DoAlpha, &DoAlphaFrom>("SpineDoAlpha")
        .Static<&SpineManager::SetSpineMix>("SetSpineMix")
        .Static<&DurationOn, &DurationByName>("SpineGetAnimationDuration")
        .Static<&DestroySpine>("DestroySpine")
        .Static<&ClearAll, &ClearNamed>("ClearSpineObjects")
        .Static<&SpineManager::ShowSpineObjects>("ShowSpineObjects")
        .Static<&Play3DSpine>("Play3DSpine")
        .Static<&SpineManager::HasSpineData>("HasSpineData")
        .Static<&SpineManager::HasSpineObject>("HasSpineObject")
        .Static<&SpineManager::AddSpineData>("AddSpineData")
        .Static<&SpineManager::AddSpineObject>("AddSpineObject")
        .Static<&SpineManager::GetSpineObject>("GetSpineObject")
        .Static<&SpineManager::RemoveSpineData>("RemoveSpineData")
        .Static<&SpineManager::RemoveSpineObject>("RemoveSpineObject")
        .Static<&AddDontClearOne, &AddDontClearMany>("AddDontClear")
        .Static<&SpineManager::IsDontClear>("IsDontClear")
        .Static<&ClearDontClearAll, &ClearDontClearOne>("ClearDontClear")
        .Static<&SpineManager::ClearDontClearAndAdd>("ClearDontClearAndAdd")
        .Static<&SpineManager::Clear>("Clear")
        .Static<&SpineManager::AddBundleNameDict>("AddBundleNameDict")
        .Static<&RemoveBundleNameList>("RemoveBundleNameList")
        .Static<&BindTo<&SpineManager::BindToSpineBone>>("BindToSpineBone")
        .Static<&BindTo<&SpineManager::BindToSpineSlot>>("BindToSpineSlot")
        .Static<&SpineManager::UnBindFromSpineBone>("UnBindFromSpineBone")
        .Static<&SpineManager::UnBindFromSpineSlot>("UnBindFromSpineSlot");
}

}  // namespace bindings
