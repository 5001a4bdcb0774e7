#pragma once

#include "base/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/handle.h"

#include <memory>
#include <optional>

namespace engine {

class Collider2D;
class SceneObject;

struct RaycastHit2D {
    Handle<SceneObject> object;
    Handle<Collider2D> collider;
    base::Vector2 point;
    base::Vector2 normal;
    float distance = 0;
};

/// The 2D world, made when the first 2D collider is enabled and stepped once per fixed step,
/// after the fixed updates. Nothing calls out of the library during its step: contacts are read
/// after it and only then handed to the listeners, so they may destroy anything.
class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D& Current();
    static PhysicsWorld2D* Existing();

    void MarkChanged(const SceneObject& object);
    void Step(float seconds);

    base::Vector2 Gravity() const;
    void SetGravity(base::Vector2 value);

    /// The nearest hit along the ray within `maxDistance`, triggers included.
    std::optional<RaycastHit2D> Raycast(base::Vector2 origin, base::Vector2 direction, float maxDistance);
    int BodyCount() const;

    base::Vector2 Velocity(const SceneObject& object);
    void SetVelocity(const SceneObject& object, base::Vector2 value);
    void AddForce(const SceneObject& object, base::Vector2 force, ForceMode mode);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
