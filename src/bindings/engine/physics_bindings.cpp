/*
 * Opens 3D and 2D physics to Lua scripts: bodies, colliders, raycasts, gravity and contact events.
 * Raycasts and gravity act on whichever world is current at the moment of the call, and are
 * grouped under two empty types that serve as script-side namespaces. Contacts and ray hits hold
 * handles to scene objects and colliders, which small functions here turn into pointers. Where one
 * script name has several forms, each form has its own C++ function and the binding joins them.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

// Holds no data and is never created here. It gives Class a distinct type on which to hang the
// static functions that scripts call as Physics.Raycast.
struct Physics {};
// Must be a type apart from Physics, since both bind a Raycast and a gravity of their own.
struct Physics2D {};

// The contact keeps the other object in a handle; scripts see the pointer that TryGet yields,
// under the name gameObject.
SceneObject* ContactOther(Contact& contact) {
    return contact.other.TryGet();
}
// The 3D and 2D accessors have different names on purpose: the binding takes a function's address
// as a template argument, and an overloaded name would not say which function is meant.
SceneObject* HitObject(RaycastHit& hit) {
    return hit.object.TryGet();
}
Collider* HitCollider(RaycastHit& hit) {
    return hit.collider.TryGet();
}
SceneObject* HitObject2D(RaycastHit2D& hit) {
    return hit.object.TryGet();
}
Collider2D* HitCollider2D(RaycastHit2D& hit) {
    return hit.collider.TryGet();
}

// A ray without a length reaches as far as the world goes.
Ray MakeRay(base::Vector3 origin, base::Vector3 direction) {
    // The direction is stored as given; it is not normalised here.
    return {origin, direction};
}

// The form without a length passes infinity as the distance limit. A miss comes back as an empty
// optional, so scripts must check the result before reading the hit.
std::optional<RaycastHit> Raycast(base::Vector3 origin, base::Vector3 direction) {
    return PhysicsWorld::Current().Raycast(origin, direction, std::numeric_limits<float>::infinity());
}
// A separate function rather than a default argument, because default arguments are lost when a
// function is bound by its address.
std::optional<RaycastHit> RaycastWithin(base::Vector3 origin, base::Vector3 direction, float maxDistance) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance);
}
std::optional<RaycastHit2D> Raycast2D(base::Vector2 origin, base::Vector2 direction) {
    return PhysicsWorld2D::Current().Raycast(origin, direction, std::numeric_limits<float>::infinity());
}
std::optional<RaycastHit2D> Raycast2DWithin(base::Vector2 origin, base::Vector2 direction,
                                            float maxDistance) {
    return PhysicsWorld2D::Current().Raycast(origin, direction, maxDistance);
}
// The current world is looked up on each call and not kept, so a script reads the gravity of the
// world that is current now. SetGravity and the 2D pair work the same way.
base::Vector3 Gravity() {
    return PhysicsWorld::Current().Gravity();
}
void SetGravity(base::Vector3 value) {
    PhysicsWorld::Current().SetGravity(value);
}
base::Vector2 Gravity2D() {
    return PhysicsWorld2D::Current().Gravity();
}
void SetGravity2D(base::Vector2 value) {
    PhysicsWorld2D::Current().SetGravity(value);
}

// Leaves the choice of mode to the engine's AddForce; AddForceAs passes the script's mode on. Both
// are bound under the one script name AddForce and told apart by the extra argument.
void AddForce(Rigidbody& body, base::Vector3 force) {
    body.AddForce(force);
}
void AddForceAs(Rigidbody& body, base::Vector3 force, ForceMode mode) {
    body.AddForce(force, mode);
}
// The 2D pair mirrors the 3D one and shares the same ForceMode enum.
void AddForce2D(Rigidbody2D& body, base::Vector2 force) {
    body.AddForce(force);
}
void AddForce2DAs(Rigidbody2D& body, base::Vector2 force, ForceMode mode) {
    body.AddForce(force, mode);
}
// Returns a copy, so changing the list in a script does not move the collider's corners; the list
// has to be assigned back to points, which runs SetPoints.
std::vector<base::Vector2> PolygonPoints(PolygonCollider2D& polygon) {
    return polygon.Points();
}
std::vector<base::Vector2> EdgePoints(EdgeCollider2D& edge) {
    return edge.Points();
}

}  // namespace

void BindPhysics(lua::Namespace& engine) {
    // Every class bound below with Component or a collider as its base is registered here.
    // Contacts, rays and hits are plain values and are not.
    host::RegisterEngineClass<Rigidbody>();
    host::RegisterEngineClass<Collider>();
    host::RegisterEngineClass<BoxCollider>();
    host::RegisterEngineClass<SphereCollider>();
    host::RegisterEngineClass<CapsuleCollider>();
    host::RegisterEngineClass<Rigidbody2D>();
    host::RegisterEngineClass<Collider2D>();
    host::RegisterEngineClass<BoxCollider2D>();
    host::RegisterEngineClass<CircleCollider2D>();
    host::RegisterEngineClass<PolygonCollider2D>();
    host::RegisterEngineClass<EdgeCollider2D>();
    host::RegisterEngineClass<ContactEvents>();

    // One enum serves both AddForce bindings, so a mode added here becomes available to 3D and 2D
    // bodies alike.
    engine.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                         {"Impulse", ForceMode::Impulse},
                                         {"VelocityChange", ForceMode::VelocityChange}});
    // Scripts know this enum as RigidbodyType2D, not by its C++ name.
    engine.Enum<BodyType2D>("RigidbodyType2D", {{"Dynamic", BodyType2D::Dynamic},
                                                {"Kinematic", BodyType2D::Kinematic},
                                                {"Static", BodyType2D::Static}});
    // gameObject is the other party in the contact, not the object that carries the ContactEvents
    // component.
    engine.Class<Contact>("Contact")
        .Property<&ContactOther>("gameObject")
        .Field<&Contact::point>("point")
        .Field<&Contact::normal>("normal")
        .Field<&Contact::relativeVelocity>("relativeVelocity");
    // Scripts can create a Ray, unlike a hit or a contact. The Raycast functions take origin and
    // direction separately, so a script passes ray.origin and ray.direction.
    engine.Class<Ray>("Ray")
        .Field<&Ray::origin>("origin")
        .Field<&Ray::direction>("direction")
        .Constructor<&MakeRay>();
    // gameObject and collider are resolved from handles each time they are read, while point,
    // normal and distance are values stored in the hit.
    engine.Class<RaycastHit>("RaycastHit")
        .Property<&HitObject>("gameObject")
        .Property<&HitCollider>("collider")
        .Field<&RaycastHit::point>("point")
        .Field<&RaycastHit::normal>("normal")
        .Field<&RaycastHit::distance>("distance");
    engine.Class<RaycastHit2D>("RaycastHit2D")
        .Property<&HitObject2D>("gameObject")
        .Property<&HitCollider2D>("collider")
        .Field<&RaycastHit2D::point>("point")
        .Field<&RaycastHit2D::normal>("normal")
        .Field<&RaycastHit2D::distance>("distance");
    // The two functions become one script function: two arguments search without limit, and a
    // third sets the greatest distance.
    engine.Class<Physics>("Physics")
        .Static<&Raycast, &RaycastWithin>("Raycast")
        .StaticProperty<&Gravity, &SetGravity>("gravity");
    engine.Class<Physics2D>("Physics2D")
        .Static<&Raycast2D, &Raycast2DWithin>("Raycast")
        .StaticProperty<&Gravity2D, &SetGravity2D>("gravity");

    // State is bound through getters and setters rather than raw fields, so script writes go
    // through the engine's Rigidbody code.
    engine.Class<Rigidbody, Component>("Rigidbody")
        .Property<&Rigidbody::Mass, &Rigidbody::SetMass>("mass")
        .Property<&Rigidbody::UsesGravity, &Rigidbody::SetUseGravity>("useGravity")
        .Property<&Rigidbody::IsKinematic, &Rigidbody::SetKinematic>("isKinematic")
        .Property<&Rigidbody::Velocity, &Rigidbody::SetVelocity>("velocity")
        .Property<&Rigidbody::Drag, &Rigidbody::SetDrag>("drag")
        .Property<&Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag>("angularDrag")
        .Method<&AddForce, &AddForceAs>("AddForce");
    // isTrigger and center are bound once here, and the box, sphere and capsule below get them by
    // naming Collider as their base.
    engine.Class<Collider, Component>("Collider")
        .Property<&Collider::IsTrigger, &Collider::SetTrigger>("isTrigger")
        .Property<&Collider::Center, &Collider::SetCenter>("center");
    engine.Class<BoxCollider, Collider>("BoxCollider")
        .Property<&BoxCollider::Size, &BoxCollider::SetSize>("size");
    engine.Class<SphereCollider, Collider>("SphereCollider")
        .Property<&SphereCollider::Radius, &SphereCollider::SetRadius>("radius");
    engine.Class<CapsuleCollider, Collider>("CapsuleCollider")
        .Property<&CapsuleCollider::Radius, &CapsuleCollider::SetRadius>("radius")
        .Property<&CapsuleCollider::Height, &CapsuleCollider::SetHeight>("height");

    // The 2D body differs from the 3D one: a bodyType takes the place of isKinematic, a
    // gravityScale that of useGravity, and drag is not offered.
    engine.Class<Rigidbody2D, Component>("Rigidbody2D")
        .Property<&Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType>("bodyType")
        .Property<&Rigidbody2D::Mass, &Rigidbody2D::SetMass>("mass")
        .Property<&Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale>("gravityScale")
        .Property<&Rigidbody2D::Velocity, &Rigidbody2D::SetVelocity>("velocity")
        .Method<&AddForce2D, &AddForce2DAs>("AddForce");
    // The 2D colliders share isTrigger and offset through this base; offset plays the part that
    // center has in 3D.
    engine.Class<Collider2D, Component>("Collider2D")
        .Property<&Collider2D::IsTrigger, &Collider2D::SetTrigger>("isTrigger")
        .Property<&Collider2D::Offset, &Collider2D::SetOffset>("offset");
    engine.Class<BoxCollider2D, Collider2D>("BoxCollider2D")
        .Property<&BoxCollider2D::Size, &BoxCollider2D::SetSize>("size");
    engine.Class<CircleCollider2D, Collider2D>("CircleCollider2D")
        .Property<&CircleCollider2D::Radius, &CircleCollider2D::SetRadius>("radius");
    // Reading goes through the copying function above, while writing calls the collider's own
    // SetPoints with the whole list.
    engine.Class<PolygonCollider2D, Collider2D>("PolygonCollider2D")
        .Property<&PolygonPoints, &PolygonCollider2D::SetPoints>("points");
    engine.Class<EdgeCollider2D, Collider2D>("EdgeCollider2D")
        .Property<&EdgePoints, &EdgeCollider2D::SetPoints>("points");

    // Twelve events: collision or trigger, each with enter, stay and exit, once for 3D and once
    // for 2D. The 2D names end in 2D, so a script listening to onTriggerEnter hears nothing from
    // the 2D event of the same kind.
    engine.Class<ContactEvents, Component>("ContactEvents")
        .Field<&ContactEvents::onCollisionEnter>("onCollisionEnter")
        .Field<&ContactEvents::onCollisionStay>("onCollisionStay")
        .Field<&ContactEvents::onCollisionExit>("onCollisionExit")
        .Field<&ContactEvents::onTriggerEnter>("onTriggerEnter")
        .Field<&ContactEvents::onTriggerStay>("onTriggerStay")
        .Field<&ContactEvents::onTriggerExit>("onTriggerExit")
        .Field<&ContactEvents::onCollisionEnter2D>("onCollisionEnter2D")
        .Field<&ContactEvents::onCollisionStay2D>("onCollisionStay2D")
        .Field<&ContactEvents::onCollisionExit2D>("onCollisionExit2D")
        .Field<&ContactEvents::onTriggerEnter2D>("onTriggerEnter2D")
        .Field<&ContactEvents::onTriggerStay2D>("onTriggerStay2D")
        .Field<&ContactEvents::onTriggerExit2D>("onTriggerExit2D");
}

}  // namespace bindings
