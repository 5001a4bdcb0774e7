/*
 * Gives the scripts single calls for moving, re-parenting, measuring and querying scene objects.
 * The position and angle setters pass their input through Finite before they write anything, so a
 * refused value leaves the object as it was. Code that writes local pose fields directly ends with
 * PoseWritten. Two static vectors hold coordinates last passed to some of the calls and are shared
 * by all callers.
 */
#include "host/core/lua_to_mono_helper.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace host {
namespace {

base::Vector3 Finite(base::Vector3 v, std::string_view what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw base::ArgumentError(fmt::format("{} ({}, {}, {}) is not a finite point", what, v.x, v.y, v.z));
    return v;
}

void SetPose(engine::Transform& transform, base::Vector3 v3, bool world) {
    if (world) {
        transform.SetPosition(v3);
    } else {
        // The local position is a plain member, so PoseWritten has to follow to tell the transform
        // that its pose changed.
        transform.localPosition = v3;
        transform.PoseWritten();
    }
}

}  // namespace

void LuaToMonoHelper::SetGameObjectPosition(engine::SceneObject* obj, base::Vector3 v3, bool isWorldPositn) {
    if (!obj) return;
    SetPose(obj->GetTransform(), Finite(v3, "position"), isWorldPositn);
}

void LuaToMonoHelper::SetGameObjectPosition(engine::SceneObject* obj, float x, float y, float z,
                                            bool isWorldPositn) {
    // Tested before Finite, so a missing object with a NaN coordinate is a quiet no-op and not an
    // ArgumentError.
    if (!obj) return;
    const base::Vector3 point = Finite({x, y, z}, "position");
    // Stored after the check, so a refused point does not replace the last one. The Vector3
    // overload stores nothing.
    tempVec3_1 = point;
    SetPose(obj->GetTransform(), point, isWorldPositn);
}

void LuaToMonoHelper::SetGameObjectEulerAngles(engine::SceneObject* obj, float x, float y, float z) {
    if (!obj) return;
    const base::Vector3 angles = Finite({x, y, z}, "angles");
    tempVec3_1 = angles;
    auto& transform = obj->GetTransform();
    transform.localRotation = base::Quaternion::Euler(angles.x, angles.y, angles.z);
    transform.PoseWritten();
}

engine::Transform* LuaToMonoHelper::GetTransFormByGameObject(engine::SceneObject* obj,
                                                             const std::string& path) {
    return obj ? obj->GetTransform().Find(path) : nullptr;
}

void LuaToMonoHelper::SetGameObjectActive(engine::SceneObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void LuaToMonoHelper::SetGameObjectParent(engine::SceneObject* obj, engine::SceneObject* parent) {
    // Both must be there: a missing parent does not detach the object.
    if (obj && parent) SetTransformParent(&obj->GetTransform(), &parent->GetTransform());
}

void LuaToMonoHelper::SetTransformParent(engine::Transform* tranf, engine::Transform* parnet) {
    if (!tranf || !parnet) return;
    // Whatever local pose SetParent leaves is overwritten below; one PoseWritten covers all three
    // writes.
    tranf->SetParent(parnet, true);
    tranf->localPosition = {0, 0, 0};
    tranf->localRotation = base::Quaternion::Euler(0, 0, 0);
    tranf->localScale = {1, 1, 1};
    tranf->PoseWritten();
}

// From (0, 0, 0) to (3, 4, 0) this gives 25, not 5, so compare it with a squared limit.
float LuaToMonoHelper::Distance(base::Vector3 v3, base::Vector3 to3) {
    const float dx = v3.x - to3.x;
    const float dy = v3.y - to3.y;
    const float dz = v3.z - to3.z;
    return dx * dx + dy * dy + dz * dz;
}

bool LuaToMonoHelper::CheckReachDest(engine::Transform* tran1, engine::Transform* tran2, float distance) {
    if (!tran1 || !tran2) return false;
    // A limit of 5 is compared as 25, so a distance of exactly 5 counts as reached. Squaring drops
    // the sign: pass zero or more.
    return Distance(tran1->Position(), tran2->Position()) <= distance * distance;
}

bool LuaToMonoHelper::CheckReachDest(float x1, float y1, float z1, float x2, float y2, float z2,
                                     float distance) {
    // Overwrites both shared vectors. The input does not go through Finite; a NaN coordinate makes
    // the comparison false.
    tempVec3_1 = {x1, y1, z1};
    tempVec3_2 = {x2, y2, z2};
    return Distance(tempVec3_1, tempVec3_2) <= distance * distance;
}

engine::Transform* LuaToMonoHelper::GetTransformChildByIndex(engine::Transform* tranf, int index) {
    return tranf ? &tranf->GetChild(index) : nullptr;
}

base::Vector3 LuaToMonoHelper::GetPosition(engine::Transform* tranf) {
    return tranf ? tranf->Position() : base::Vector3{};
}

base::Vector3 LuaToMonoHelper::GetLocalPosition(engine::Transform* tranf) {
    return tranf ? tranf->localPosition : base::Vector3{};
}

engine::Animator* LuaToMonoHelper::GetAnimatorComponentToLua(engine::Transform* obj) {
    return obj ? obj->Owner().GetComponent<engine::Animator>() : nullptr;
}

engine::ParticleSystem* LuaToMonoHelper::GetParticleSystemComponentToLua(engine::SceneObject* obj) {
    return obj ? obj->GetComponent<engine::ParticleSystem>() : nullptr;
}

void LuaToMonoHelper::RemoveComponentByName(engine::Transform* tranf, const std::string& sName,
                                            const TypeNamer& nameOf) {
    if (!tranf) return;
    for (engine::Component* component : tranf->Owner().Components()) {
        // The transform itself is not removed here, even if its name matches.
        if (component != tranf && nameOf(*component) == sName) {
            engine::Runtime::Current().Destroy(component);
            // Only the first match goes, and the loop does not run on over a list that Destroy may
            // have changed.
            return;
        }
    }
    base::log::Info("<color=#FF00FF>HolyShit. Not Founded Component : {}</color>", sName);
}

}  // namespace host
