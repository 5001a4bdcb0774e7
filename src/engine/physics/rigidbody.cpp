/*
 * Holds the settings of a 3D body and passes motion on to the physics world. A changed setting is
 * stored and the object marked, so the world rebuilds the body before its next use; velocity and
 * force go to the body itself and are not stored here.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/finite.h"
#include "engine/physics/physics_world.h"

#include <cmath>

namespace engine {

void Rigidbody::SetMass(float value) {
    mass = physics::RequirePositive(value, "mass");
    Changed();
}

void Rigidbody::SetDrag(float value) {
    drag = physics::RequireFinite(value, "drag");
    if (drag < 0) throw base::ArgumentError("drag must not be negative");
    Changed();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = physics::RequireFinite(value, "angular drag");
    if (angularDrag < 0) throw base::ArgumentError("angular drag must not be negative");
    Changed();
}

// Fields() exposes the members directly, so values can arrive without passing the setters. The
// negated tests turn away NaN as well.
void Rigidbody::CheckFields() const {
    physics::RequirePositive(mass, "mass");
    if (!(std::isfinite(drag) && drag >= 0))
        throw base::ArgumentError("drag must be a finite number, not negative");
    if (!(std::isfinite(angularDrag) && angularDrag >= 0))
        throw base::ArgumentError("angular drag must be a finite number, not negative");
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    Changed();
}

void Rigidbody::SetKinematic(bool value) {
    kinematic = value;
    Changed();
}

// Reading does not make a world: without one the velocity is zero.
base::Vector3 Rigidbody::Velocity() const {
    auto* world = PhysicsWorld::Existing();
    return world ? world->Velocity(Owner()) : base::Vector3{};
}

void Rigidbody::SetVelocity(base::Vector3 value) {
    PhysicsWorld::Current().SetVelocity(Owner(), physics::RequireFinite(value, "velocity"));
}

void Rigidbody::AddForce(base::Vector3 force, ForceMode mode) {
    PhysicsWorld::Current().AddForce(Owner(), physics::RequireFinite(force, "force"), mode);
}

void Rigidbody::OnEnable() {
    Changed();
}

void Rigidbody::OnDisable() {
    Changed();
}

void Rigidbody::OnDestroy() {
    Changed();
}

// With no world there is no body to rebuild, and the settings are read from this component when
// one is built.
void Rigidbody::Changed() {
    if (auto* world = PhysicsWorld::Existing()) world->MarkChanged(Owner());
}

}  // namespace engine
