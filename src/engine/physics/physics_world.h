#pragma once

#include "base/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/handle.h"

#include <memory>
#include <optional>

namespace engine {

class Collider;
class SceneObject;

/// A half-line from `origin` along `direction`.
struct Ray {
    base::Vector3 origin;
    base::Vector3 direction;
};

struct RaycastHit {
    Handle<SceneObject> object;
    Handle<Collider> collider;
    base::Vector3 point;
    base::Vector3 normal;
    float distance = 0;
};

/// The 3D world. It is made when the first collider is enabled and then steps once per fixed
/// step of the runtime, after the fixed updates; contacts reach the objects' listeners after the
/// step. Bodies are built again lazily, so adding, changing or removing colliders in a callback
/// is safe.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Throws when the engine runtime is not running.
    static PhysicsWorld& Current();
    /// The world of the running engine if one has been made, else nullptr.
    static PhysicsWorld* Existing();

    /// The object's body is rebuilt from its colliders and Rigidbody before the next use.
    void MarkChanged(const SceneObject& object);

    void Step(float seconds);

    base::Vector3 Gravity() const;
    void SetGravity(base::Vector3 value);

    /// The nearest hit along the ray within `maxDistance`, triggers included. The direction need
    /// not be unit length but must not be zero; every value must be finite.
    std::optional<RaycastHit> Raycast(base::Vector3 origin, base::Vector3 direction, float maxDistance);

    /// The number of bodies in the world.
    int BodyCount() const;

    // For Rigidbody: its body's motion, built first when pending.
    base::Vector3 Velocity(const SceneObject& object);
    void SetVelocity(const SceneObject& object, base::Vector3 value);
    void AddForce(const SceneObject& object, base::Vector3 force, ForceMode mode);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
