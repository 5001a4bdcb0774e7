/*
 * Holds the settings of a 2D body and passes motion on to the 2D world. Setters check, store and
 * mark the object for a rebuild, while velocity and force go to the body itself.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/finite.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

void Rigidbody2D::SetBodyType(BodyType2D value) {
    // An enum can hold a number that names none of its values, for instance after a cast, so each
    // valid one is tested. A throw leaves the old type in place.
    if (value != BodyType2D::Dynamic && value != BodyType2D::Kinematic && value != BodyType2D::Static)
        throw base::ArgumentError("unknown body type");
    bodyType = value;
    Changed();
}

// Repeats the setters' checks for values written through Fields().
void Rigidbody2D::CheckFields() const {
    if (bodyType != BodyType2D::Dynamic && bodyType != BodyType2D::Kinematic &&
        bodyType != BodyType2D::Static)
        throw base::ArgumentError("unknown body type");
    physics::RequirePositive(mass, "mass");
    physics::RequireFinite(gravityScale, "gravity scale");
}

void Rigidbody2D::SetMass(float value) {
    mass = physics::RequirePositive(value, "mass");
    Changed();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = physics::RequireFinite(value, "gravity scale");
    Changed();
}

base::Vector2 Rigidbody2D::Velocity() const {
    auto* world = PhysicsWorld2D::Existing();
    return world ? world->Velocity(Owner()) : base::Vector2{};
}

void Rigidbody2D::SetVelocity(base::Vector2 value) {
    PhysicsWorld2D::Current().SetVelocity(Owner(), physics::RequireFinite(value, "velocity"));
}

void Rigidbody2D::AddForce(base::Vector2 force, ForceMode mode) {
    PhysicsWorld2D::Current().AddForce(Owner(), physics::RequireFinite(force, "force"), mode);
}

void Rigidbody2D::OnEnable() {
    Changed();
}

void Rigidbody2D::OnDisable() {
    Changed();
}

void Rigidbody2D::OnDestroy() {
    Changed();
}

// Also called on enable and disable, since a disabled component turns the body static.
void Rigidbody2D::Changed() {
    if (auto* world = PhysicsWorld2D::Existing()) world->MarkChanged(Owner());
}

}  // namespace engine
