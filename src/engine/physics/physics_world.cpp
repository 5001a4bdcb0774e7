/*
 * Runs the 3D physics by keeping one Bullet rigid body for each object with usable colliders. A
 * changed collider only marks its object; Build makes the body afresh at the next Flush. Step
 * copies moved transforms into the bodies, advances the simulation, writes the poses of awake
 * dynamic bodies back, then gathers contacts and lets ContactTracker call the listeners. Body
 * lookups and ray casts flush first, so they see objects marked since the last step. Bullet holds
 * raw pointers, so a body must leave the world before it is freed.
 */
#include "engine/physics/physics_world.h"

#include "base/log.h"
#include "engine/physics/body_table.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <limits>

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

btVector3 ToBullet(base::Vector3 v) {
    return {v.x, v.y, v.z};
}
base::Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBullet(base::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
base::Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// One body per scene object: its colliders' shapes and, when it has one, its Rigidbody's motion.
struct Body : physics::BodyRecord {
    Handle<Collider> firstCollider;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the last one is the body's
    // Declared after `shapes` so that it is destroyed first, while the shape it points to still
    // exists.
    std::unique_ptr<btRigidBody> rigid;
    bool dynamic = false, trigger = false;
};

// The shape of one collider at the object's scale, or nullptr with a logged error when the
// collider cannot be a shape (zero or non-finite size, zero scale).
std::unique_ptr<btCollisionShape> ShapeOf(const Collider& collider, base::Vector3 scale) {
    const auto fail = [&](const char* why) {
        base::log::Error("{} ({}): {}; the collider is left out", collider.Owner().Name(),
                         collider.Type().name, why);
        return std::unique_ptr<btCollisionShape>();
    };
    // A mirrored scale of -2 gives the same shape as 2; the sign still counts for the centre
    // offset in Build.
    scale = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    if (!physics::Finite(scale) || scale.x <= 0 || scale.y <= 0 || scale.z <= 0)
        return fail("the object's scale is zero or not finite");
    std::unique_ptr<btCollisionShape> shape;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const auto size = box->Size();
        // Bullet takes half extents, so a size of 2 becomes 1.
        shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        shape = std::make_unique<btSphereShape>(sphere->Radius());
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        // Bullet's height excludes the caps: the default height 2 and radius 0.5 pass 1, and a
        // height of twice the radius passes 0.
        shape =
            std::make_unique<btCapsuleShape>(capsule->Radius(), capsule->Height() - 2 * capsule->Radius());
    } else {
        return fail("unknown collider type");
    }
    shape->setLocalScaling(ToBullet(scale));
    return shape;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four members above, so it must be declared after them and
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    physics::BodyTable<Body> bodies;
    ContactTracker contacts;

    // Replaces the object's body with one made from its present components. When there is no
    // object to build, no usable collider, or StartPose returns false, the object is left without
    // a body and its contact pairs are dropped. Otherwise the pairs stay, so a contact that still
    // holds after a rebuild goes on as a stay.
    void Build(ObjectId id) {
        // `old` owns the body until the end of this statement, so it is freed only after the world
        // lets go of it.
        if (const auto old = bodies.Take(id)) world.removeRigidBody(old->rigid.get());
        auto* object = physics::ObjectToBuild(id);
        if (!object) {
            contacts.Forget(id);
            return;
        }
        auto body = std::make_unique<Body>();
        const Transform& transform = object->GetTransform();
        const auto scale = transform.LossyScale();
        std::vector<std::pair<const Collider*, std::unique_ptr<btCollisionShape>>> parts;
        for (Component* component : object->Components()) {
            auto* collider = dynamic_cast<Collider*>(component);
            if (!collider || collider->IsDestroying() || !collider->IsActiveAndEnabled()) continue;
            auto shape = ShapeOf(*collider, scale);
            if (!shape) continue;
            if (!body->firstCollider) body->firstCollider = collider;
            body->trigger = body->trigger || collider->IsTrigger();
            parts.emplace_back(collider, std::move(shape));
        }
        if (parts.empty()) {
            contacts.Forget(id);
            return;
        }
        if (!physics::StartPose(*body, *object)) {
            contacts.Forget(id);
            return;
        }

        // A single collider at the object's origin is the body's shape itself; anything else is a
        // compound, whose children are offset by their centres.
        btCollisionShape* shape = nullptr;
        const auto center = parts.front().first->Center();
        if (parts.size() == 1 && center == base::Vector3{}) {
            body->shapes.push_back(std::move(parts.front().second));
        } else {
            auto compound = std::make_unique<btCompoundShape>();
            for (auto& [collider, part] : parts) {
                // The signed scale moves the centre: centre x 1 at scale -2 lands at -2. The
                // compound does not own its children; `shapes` keeps them alive.
                const auto c = collider->Center();
                compound->addChildShape(btTransform(btQuaternion::getIdentity(),
                                                    btVector3(c.x * scale.x, c.y * scale.y, c.z * scale.z)),
                                        part.get());
                body->shapes.push_back(std::move(part));
            }
            body->shapes.push_back(std::move(compound));
        }
        shape = body->shapes.back().get();

        const Rigidbody* rigidbody = object->GetComponent<Rigidbody>();
        // A disabled Rigidbody counts as none, which leaves the body fixed.
        if (rigidbody && (rigidbody->IsDestroying() || !rigidbody->IsActiveAndEnabled())) rigidbody = nullptr;
        body->dynamic = rigidbody && !rigidbody->IsKinematic();
        // Mass 0 is how Bullet knows a body that forces do not move, so kinematic bodies get it
        // too.
        const float mass = body->dynamic ? rigidbody->Mass() : 0;
        btVector3 inertia(0, 0, 0);
        if (body->dynamic) shape->calculateLocalInertia(mass, inertia);
        // No motion state is given; ReadTransforms and WriteTransforms carry the poses instead.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(ToBullet(body->rotation), ToBullet(body->position));
        if (body->dynamic) {
            // The library damps by a fraction a second; drag d keeps 1 / (1 + d) of it.
            info.m_linearDamping = rigidbody->Drag() / (1 + rigidbody->Drag());
            // An angular drag of 3 gives 0.75, so a quarter of the spin is left after a second.
            info.m_angularDamping = rigidbody->AngularDrag() / (1 + rigidbody->AngularDrag());
        }
        body->rigid = std::make_unique<btRigidBody>(info);
        int flags = body->rigid->getCollisionFlags();
        if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (rigidbody && rigidbody->IsKinematic()) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body->rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        // Set before the body is added, because addRigidBody picks the collision group by these
        // flags: by default fixed and kinematic bodies are not paired with each other.
        body->rigid->setCollisionFlags(flags);
        // GatherContacts and Raycast get from Bullet's object back to the Body through this
        // pointer; moving the unique_ptr into the table does not change the address.
        body->rigid->setUserPointer(body.get());
        world.addRigidBody(body->rigid.get());
        // addRigidBody gives the body the world's gravity, so turning it off has to come after.
        if (body->dynamic && !rigidbody->UsesGravity()) body->rigid->setGravity(btVector3(0, 0, 0));
        bodies.Add(std::move(body));
    }

    void Flush() {
        bodies.Flush([this](ObjectId id) { Build(id); });
    }

    btRigidBody* RigidOf(const SceneObject& object) {
        // Builds first, so a body whose collider was just enabled is found; the result is null for
        // an object without one.
        Flush();
        const Body* body = bodies.Find(object.Id());
        return body ? body->rigid.get() : nullptr;
    }

    // Brings each body to where its transform was put since the last step.
    void ReadTransforms() {
        bodies.ReadMoves([this](Body& body) {
            body.rigid->setWorldTransform(btTransform(ToBullet(body.rotation), ToBullet(body.position)));
            body.rigid->activate(true);
            if (!body.dynamic) world.updateSingleAabb(body.rigid.get());
        });
        Flush();
    }

    void WriteTransforms() {
        for (auto& [id, body] : bodies.Bodies()) {
            if (!body->dynamic || !body->rigid->isActive()) continue;
            auto* object = physics::ObjectOf(id);
            if (!object) continue;
            const btTransform& pose = body->rigid->getWorldTransform();
            Transform& transform = object->GetTransform();
            transform.SetPosition(FromBullet(pose.getOrigin()));
            transform.SetRotation(FromBullet(pose.getRotation()));
            // Called after both setters, so that it sees the whole pose of this step.
            body->Agree(transform);
        }
    }

    void GatherContacts() {
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const int points = manifold->getNumContacts();
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                // The manifold keeps points a little apart as well; only touching ones count.
                if (point.getDistance() > 0.01f) continue;
                const auto* a = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
                const auto* b = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
                const auto velocityA = btRigidBody::upcast(manifold->getBody0())->getLinearVelocity();
                const auto velocityB = btRigidBody::upcast(manifold->getBody1())->getLinearVelocity();
                // Bullet's normal on B points from B to A, the direction Touch expects for this
                // order of the ids.
                contacts.Touch(a->object, b->object, a->trigger || b->trigger,
                               FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB),
                               FromBullet(velocityA - velocityB));
                // One point per manifold is enough, as Touch ignores later points of the same
                // pair.
                break;
            }
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
    impl->world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
    // `bodies` is destroyed before `world`, so the bodies must be taken out while they still
    // exist.
    for (auto& [id, body] : impl->bodies.Bodies()) impl->world.removeRigidBody(body->rigid.get());
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return FrameHookSystem(current, FrameStage::FixedStep, [](PhysicsWorld& world, Runtime& runtime) {
        world.Step(runtime.FixedDeltaTime());
    });
}

PhysicsWorld* PhysicsWorld::Existing() {
    return current;
}

void PhysicsWorld::MarkChanged(const SceneObject& object) {
    impl->bodies.MarkChanged(object.Id());
}

void PhysicsWorld::Step(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    impl->ReadTransforms();
    // With the elapsed time also given as the fixed step, Bullet makes one step of the full length
    // and has no remainder to interpolate.
    impl->world.stepSimulation(seconds, 1, seconds);
    impl->WriteTransforms();
    impl->GatherContacts();
    // Runs last, since listeners may move or destroy objects and should find this step's poses in
    // the transforms.
    impl->contacts.Finish(false);
}

base::Vector3 PhysicsWorld::Gravity() const {
    return FromBullet(impl->world.getGravity());
}

void PhysicsWorld::SetGravity(base::Vector3 value) {
    impl->world.setGravity(ToBullet(physics::RequireFinite(value, "gravity")));
    // Bodies take the world's gravity when added; those already in need it too.
    for (auto& [id, body] : impl->bodies.Bodies()) {
        auto* object = physics::ObjectOf(id);
        const auto* rigidbody = object ? object->GetComponent<Rigidbody>() : nullptr;
        if (body->dynamic && rigidbody && rigidbody->UsesGravity()) body->rigid->setGravity(ToBullet(value));
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(base::Vector3 origin, base::Vector3 direction,
                                                float maxDistance) {
    const float length = physics::CheckRay(origin, direction, maxDistance);
    impl->ReadTransforms();
    const btVector3 from = ToBullet(origin);
    // Dividing by the length makes maxDistance a world distance: direction (0, 0, 2) with 10 ends
    // the ray 10 units away, and a hit at fraction 0.25 is reported at 2.5.
    const btVector3 to = from + ToBullet(direction / length) * maxDistance;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    impl->world.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;
    const auto* body = static_cast<const Body*>(result.m_collisionObject->getUserPointer());
    return RaycastHit{Handle<SceneObject>(physics::ObjectOf(body->object)), body->firstCollider,
                      FromBullet(result.m_hitPointWorld), FromBullet(result.m_hitNormalWorld.normalized()),
                      result.m_closestHitFraction * maxDistance};
}

int PhysicsWorld::BodyCount() const {
    // Pending builds can change the count, so they are done first.
    impl->Flush();
    return impl->bodies.Count();
}

base::Vector3 PhysicsWorld::Velocity(const SceneObject& object) {
    const auto* rigid = impl->RigidOf(object);
    return rigid ? FromBullet(rigid->getLinearVelocity()) : base::Vector3{};
}

void PhysicsWorld::SetVelocity(const SceneObject& object, base::Vector3 value) {
    if (auto* rigid = impl->RigidOf(object)) {
        rigid->setLinearVelocity(ToBullet(value));
        rigid->activate(true);
    }
}

void PhysicsWorld::AddForce(const SceneObject& object, base::Vector3 force, ForceMode mode) {
    auto* rigid = impl->RigidOf(object);
    // Fixed and kinematic bodies have inverse mass 0, so a force on them is ignored.
    if (!rigid || rigid->getInvMass() == 0) return;
    // For a mass of 2, an impulse of 4 adds 2 to the speed at once, a velocity change of 4 adds 4,
    // and a force of 4 over a step of 0.02 seconds adds 0.04 during that step.
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBullet(force));
            break;
    }
    // The step does not move a sleeping body, so it is woken for the change to show.
    rigid->activate(true);
}

}  // namespace engine
