#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"

#include <tuple>

namespace engine {

/// A 3D collision shape on its object. The colliders of one object form one body: moved by the
/// object's Rigidbody when it has one, fixed in place otherwise. A trigger collider makes its
/// whole object a trigger: it reports overlaps and pushes nothing.
/// Sizes are in the object's space and scaled by its transform; a size that is not a positive
/// finite number is refused with ArgumentError.
class Collider : public Component {
public:
    REELHOST_OBJECT(Collider, Component)

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    base::Vector3 Center() const { return center; }
    void SetCenter(base::Vector3 value);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    /// Tells the world that the object's body must be built again before the next step.
    void Changed();

    bool trigger = false;
    base::Vector3 center;
};

class BoxCollider : public Collider {
public:
    REELHOST_OBJECT(BoxCollider, Collider)
    base::Vector3 Size() const { return size; }
    void SetSize(base::Vector3 value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &BoxCollider::trigger},
                          base::Field{"center", &BoxCollider::center},
                          base::Field{"size", &BoxCollider::size}};
    }
    void CheckFields() const;

private:
    base::Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    REELHOST_OBJECT(SphereCollider, Collider)
    float Radius() const { return radius; }
    void SetRadius(float value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &SphereCollider::trigger},
                          base::Field{"center", &SphereCollider::center},
                          base::Field{"radius", &SphereCollider::radius}};
    }
    void CheckFields() const;

private:
    float radius = 0.5f;
};

/// Upright along the object's y axis; the height includes both caps, so it is at least twice
/// the radius.
class CapsuleCollider : public Collider {
public:
    REELHOST_OBJECT(CapsuleCollider, Collider)
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &CapsuleCollider::trigger},
                          base::Field{"center", &CapsuleCollider::center},
                          base::Field{"radius", &CapsuleCollider::radius},
                          base::Field{"height", &CapsuleCollider::height}};
    }
    void CheckFields() const;

private:
    float radius = 0.5f, height = 2;
};

}  // namespace engine
