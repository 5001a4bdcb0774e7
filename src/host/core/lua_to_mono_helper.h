#pragma once

#include "base/vector.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Component;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

namespace host {

/// Transform and component shortcuts for the scripts, one call instead of several crossings.
/// Every object argument may be missing (nullptr): the call then does nothing or answers its
/// neutral value. A position that is not finite is refused with an ArgumentError.
class LuaToMonoHelper {
public:
    /// Some calls leave their input coordinates here, for scripts that read them back.
    static inline base::Vector3 tempVec3_1;
    static inline base::Vector3 tempVec3_2;

    static void SetGameObjectPosition(engine::SceneObject* obj, base::Vector3 v3, bool isWorldPositn);
    static void SetGameObjectPosition(engine::SceneObject* obj, float x, float y, float z,
                                      bool isWorldPositn);
    static void SetGameObjectEulerAngles(engine::SceneObject* obj, float x, float y, float z);
    static engine::Transform* GetTransFormByGameObject(engine::SceneObject* obj, const std::string& path);
    static void SetGameObjectActive(engine::SceneObject* obj, bool active);
    static void SetGameObjectParent(engine::SceneObject* obj, engine::SceneObject* parent);
    /// Re-parents and resets the local pose: no offset, no rotation, unit scale.
    static void SetTransformParent(engine::Transform* tranf, engine::Transform* parnet);
    /// The squared distance: no square root is taken.
    static float Distance(base::Vector3 v3, base::Vector3 to3);
    static bool CheckReachDest(engine::Transform* tran1, engine::Transform* tran2, float distance);
    static bool CheckReachDest(float x1, float y1, float z1, float x2, float y2, float z2, float distance);
    static engine::Transform* GetTransformChildByIndex(engine::Transform* tranf, int index);
    static base::Vector3 GetPosition(engine::Transform* tranf);
    static base::Vector3 GetLocalPosition(engine::Transform* tranf);
    static engine::Animator* GetAnimatorComponentToLua(engine::Transform* obj);
    static engine::ParticleSystem* GetParticleSystemComponentToLua(engine::SceneObject* obj);
    /// What a caller calls a component's type; the scripts know types by their own names.
    using TypeNamer = std::function<std::string(const engine::Component&)>;
    /// Destroys the transform's component whose type `nameOf` calls `sName`; logs when there is none.
    static void RemoveComponentByName(engine::Transform* tranf, const std::string& sName,
                                      const TypeNamer& nameOf);
};

}  // namespace host
