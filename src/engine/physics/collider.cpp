/*
 * Holds the shape settings of the 3D colliders and reports each change to the physics world.
 * Nothing is rebuilt here: a change only marks the owning object, whose body is made again later
 * from its components. Setters check a value before storing it, so a refused one leaves the
 * collider as it was.
 */
#include "engine/physics/collider.h"

#include "engine/physics/finite.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics::RequireFinite;
using physics::RequirePositive;

void Collider::SetTrigger(bool value) {
    trigger = value;
    Changed();
}

void Collider::SetCenter(base::Vector3 value) {
    center = RequireFinite(value, "collider centre");
    Changed();
}

// Uses Current() instead of Changed(), which does nothing while no world exists.
void Collider::OnEnable() {
    PhysicsWorld::Current().MarkChanged(Owner());
}

void Collider::OnDisable() {
    Changed();
}

void Collider::OnDestroy() {
    Changed();
}

void Collider::Changed() {
    // Before the first enable there is no world, and none is made for a change alone.
    if (auto* world = PhysicsWorld::Existing()) world->MarkChanged(Owner());
}

void BoxCollider::SetSize(base::Vector3 value) {
    RequirePositive(value.x, "box size");
    RequirePositive(value.y, "box size");
    RequirePositive(value.z, "box size");
    size = value;
    Changed();
}

void BoxCollider::CheckFields() const {
    RequireFinite(center, "collider centre");
    for (const float side : {size.x, size.y, size.z}) RequirePositive(side, "box size");
}

void SphereCollider::SetRadius(float value) {
    radius = RequirePositive(value, "sphere radius");
    Changed();
}

void SphereCollider::CheckFields() const {
    RequireFinite(center, "collider centre");
    RequirePositive(radius, "sphere radius");
}

// Tested against the present height: a height of 2 allows a radius of up to 1, where the capsule
// is a sphere. To enlarge both beyond that, set the height first.
void CapsuleCollider::SetRadius(float value) {
    RequirePositive(value, "capsule radius");
    if (height < 2 * value) throw base::ArgumentError("capsule radius must be at most half the height");
    radius = value;
    Changed();
}

void CapsuleCollider::CheckFields() const {
    RequireFinite(center, "collider centre");
    RequirePositive(radius, "capsule radius");
    RequirePositive(height, "capsule height");
    if (height < 2 * radius) throw base::ArgumentError("capsule height must be at least twice the radius");
}

// The mirror case: to shrink both, set the radius first.
void CapsuleCollider::SetHeight(float value) {
    RequirePositive(value, "capsule height");
    if (value < 2 * radius) throw base::ArgumentError("capsule height must be at least twice the radius");
    height = value;
    Changed();
}

}  // namespace engine
