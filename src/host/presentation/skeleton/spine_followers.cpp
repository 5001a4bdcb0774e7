// SpineManager: binding other UI objects to bones and slots of a played skeleton.
#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/skeleton/bone_follower.h"
#include "host/presentation/skeleton/slot_follower_graphic.h"
#include "host/presentation/skeleton/spine_manager.h"

#include <fmt/core.h>

namespace host {
namespace {

// The two steps every binding takes before it adds its follower.
void Prepare(engine::SceneObject& target, engine::SkeletonGraphic& graphic, bool tobeChild,
             bool keepOriginScale, std::map<std::string, base::Vector3>& scales) {
    // The first binding records the target's scale under its name and later ones put it back, so
    // what a follower did to the scale does not build up. Recorded at 1 and left at 2 by a
    // follower, the target starts its next binding at 1 again. Targets of one name share the
    // entry.
    auto& transform = target.GetTransform();
    if (keepOriginScale) {
        const auto [found, added] = scales.try_emplace(target.Name(), transform.localScale);
        if (!added) {
            transform.localScale = found->second;
            transform.PoseWritten();
        }
    }
    // Reparenting comes after the scale is recorded, so the table holds the scale the target had
    // under its earlier parent.
    if (tobeChild) transform.SetParent(&graphic.GetTransform(), true);
}

// What a binding asks of its follower; the position in the skeleton's plane and the axis kept
// under a flip stay as a new follower has them.
engine::FollowSettings Requested(bool keepOriginScale, bool followRotation, bool followLocalScale,
                                 bool followParentWorldScale, bool followFlip, bool followZPosition) {
    // The parameters are all bool, so swapped arguments would compile; callers keep the order of
    // the binding methods.
    engine::FollowSettings settings;
    settings.keepOriginScale = keepOriginScale;
    settings.followRotation = followRotation;
    settings.followLocalScale = followLocalScale;
    settings.followParentWorldScale = followParentWorldScale;
    settings.followSkeletonFlip = followFlip;
    settings.followZPosition = followZPosition;
    return settings;
}

// Looks for a follower of the same type only, so one object may carry a bone follower and a slot
// follower together. A second of the same type throws; `kind` only words the message.
template <class Follower>
Follower& AddOnce(engine::SceneObject& target, const char* kind) {
    if (target.GetComponent<Follower>())
        throw base::ArgumentError(fmt::format("{} already follows a {}", target.Name(), kind));
    return target.AddComponent<Follower>();
}

// Null is allowed, so unbinding a target that has no follower does nothing.
void Remove(engine::Component* follower) {
    if (follower) engine::Runtime::Current().Destroy(follower);
}

}  // namespace

// SkeletonOf runs before the target is touched, so an object without a UI skeleton throws and
// leaves the target as it was.
void SpineManager::BindToSpineBone(engine::SceneObject& target, engine::SceneObject& spineObj,
                                   const std::string& boneName, bool tobeChild, bool keepOriginScale,
                                   bool followRotation, bool followLocalScale, bool followParentWorldScale,
                                   bool followFlip, bool followZPosition) {
    BindToSpineBoneGraphic(target, SkeletonOf(spineObj), boneName, tobeChild, keepOriginScale, followRotation,
                           followLocalScale, followParentWorldScale, followFlip, followZPosition);
}

void SpineManager::BindToSpineSlot(engine::SceneObject& target, engine::SceneObject& spineObj,
                                   const std::string& slotName, bool tobeChild, bool keepOriginScale,
                                   bool followRotation, bool followLocalScale, bool followParentWorldScale,
                                   bool followFlip, bool followZPosition) {
    BindToSpineSlotGraphic(target, SkeletonOf(spineObj), slotName, tobeChild, keepOriginScale, followRotation,
                           followLocalScale, followParentWorldScale, followFlip, followZPosition);
}

// Bone bindings have a scale table apart from slot bindings, so each kind restores the scale it
// recorded itself.
void SpineManager::BindToSpineBoneGraphic(engine::SceneObject& target, engine::SkeletonGraphic& graphic,
                                          const std::string& boneName, bool tobeChild, bool keepOriginScale,
                                          bool followRotation, bool followLocalScale,
                                          bool followParentWorldScale, bool followFlip,
                                          bool followZPosition) {
    Prepare(target, graphic, tobeChild, keepOriginScale, FollowerScaleDicts());
    auto& follower = AddOnce<engine::BoneFollower>(target, "bone");
    follower.SetSkeletonComponent(&graphic);
    follower.SetBone(boneName);
    follower.settings = Requested(keepOriginScale, followRotation, followLocalScale, followParentWorldScale,
                                  followFlip, followZPosition);
}

void SpineManager::BindToSpineSlotGraphic(engine::SceneObject& target, engine::SkeletonGraphic& graphic,
                                          const std::string& slotName, bool tobeChild, bool keepOriginScale,
                                          bool followRotation, bool followLocalScale,
                                          bool followParentWorldScale, bool followFlip,
                                          bool followZPosition) {
    Prepare(target, graphic, tobeChild, keepOriginScale, SlotFollowerScaleDicts());
    auto& follower = AddOnce<SlotFollowerGraphic>(target, "slot");
    // The skeleton has to be stored before SetSlot, which looks the name up in it. Storing alone
    // leaves initialisation to the next late update, which finds the slot again by `slotName`.
    follower.AssignSkeletonGraphic(&graphic);
    // An unknown slot name is logged, not thrown; the new follower stays and, with `slotName`
    // still empty, moves nothing.
    follower.SetSlot(slotName);
    follower.UseSettings(Requested(keepOriginScale, followRotation, followLocalScale, followParentWorldScale,
                                   followFlip, followZPosition));
}

// The target's parent and scale are not put back here, and the recorded scale stays in the table
// for the next binding.
void SpineManager::UnBindFromSpineBone(engine::SceneObject& target) {
    Remove(target.GetComponent<engine::BoneFollower>());
}

void SpineManager::UnBindFromSpineSlot(engine::SceneObject& target) {
    Remove(target.GetComponent<SlotFollowerGraphic>());
}

}  // namespace host
