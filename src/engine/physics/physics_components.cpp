/*
 * Registers the concrete physics components by type, one call for each. The base classes Collider
 * and Collider2D, whose constructors are protected, are left out; a new component class needs its
 * own call before templates and scenes can name it.
 */
#include "engine/physics/physics_components.h"

#include "engine/content/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void RegisterPhysicsComponents() {
    RegisterComponent<Rigidbody>();
    RegisterComponent<BoxCollider>();
    RegisterComponent<SphereCollider>();
    RegisterComponent<CapsuleCollider>();
    RegisterComponent<Rigidbody2D>();
    RegisterComponent<BoxCollider2D>();
    RegisterComponent<CircleCollider2D>();
    RegisterComponent<PolygonCollider2D>();
    RegisterComponent<EdgeCollider2D>();
    RegisterComponent<ContactEvents>();
}

}  // namespace engine
