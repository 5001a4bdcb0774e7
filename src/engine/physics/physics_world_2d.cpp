/*
 * Runs 2D physics on a Box2D world and keeps its bodies and the scene's transforms in agreement. A
 * change to an object only marks its id; the body is destroyed and built again at the next flush,
 * which a step, a ray cast or a body query brings about. A step reads the transforms, advances the
 * world, writes the new poses back, gathers the touching contacts and only then finishes the
 * tracker. Each body points back to its record, so a record must keep one address for as long as
 * its body lives.
 */
#include "engine/physics/physics_world_2d.h"

#include "base/log.h"
#include "engine/physics/body_table.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Null until there is a world for the running engine. Existing() hands it out as it is, so callers
// of that must be ready for null.
PhysicsWorld2D* current = nullptr;

b2Vec2 ToBox(base::Vector2 v) {
    return {v.x, v.y};
}
base::Vector2 FromBox(const b2Vec2& v) {
    return {v.x, v.y};
}

// Ties a scene object to its Box2D body. The b2Body belongs to the b2World, so dropping a record
// does not free it: Build calls DestroyBody itself.
struct Body : physics::BodyRecord {
    Handle<Collider2D> firstCollider;
    b2Body* body = nullptr;
    // True for kinematic bodies as well as dynamic ones: it marks the bodies whose pose is written
    // back to the transform.
    bool dynamic = false;
};

// The library keeps our record in the body's user data, as an integer.
const Body* RecordOf(b2Body* body) {
    return reinterpret_cast<const Body*>(body->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

// Angle about z of a rotation, in radians; 2D bodies turn about z only.
float AngleOf(base::Quaternion q) {
    // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so atan2 gives half the angle.
    // For z = w = 0.7071 it gives 0.785, and the result is 1.571, a quarter turn.
    return 2 * std::atan2(q.z, q.w);
}

// Adds the fixtures of one collider, scaled; false with a logged error when the shape cannot be made.
bool AddFixtures(b2Body& body, const Collider2D& collider, base::Vector2 scale) {
    b2FixtureDef fixture;
    fixture.isSensor = collider.IsTrigger();
    fixture.density = 1;
    fixture.friction = 0.4f;
    const auto offset = collider.Offset();
    // Box2D bodies carry no scale, so it is worked into the shapes here. The offset is scaled too:
    // an offset of (1, 0) under a scale of (2, 1) puts the centre at (2, 0).
    const base::Vector2 center{offset.x * scale.x, offset.y * scale.y};
    const auto scaled = [&](base::Vector2 p) { return base::Vector2{p.x * scale.x, p.y * scale.y} + center; };
    try {
        // A negative scale passes, since it only mirrors the shape; one near zero would flatten
        // it.
        if (!physics::Finite(scale) || std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f)
            throw base::ArgumentError("the object's scale is zero or not finite");
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
            // Half extents must be positive, hence the absolute values: a size of (2, 1) under a
            // scale of (-3, 1) gives hx = 3 and hy = 0.5.
            const float hx = std::abs(box->Size().x * scale.x) * 0.5f,
                        hy = std::abs(box->Size().y * scale.y) * 0.5f;
            if (hx < b2_linearSlop || hy < b2_linearSlop) throw base::ArgumentError("the box is too small");
            b2PolygonShape shape;
            shape.SetAsBox(hx, hy, ToBox(center), 0);
            fixture.shape = &shape;
            // CreateFixture clones the shape, so the local one may go out of scope afterwards.
            body.CreateFixture(&fixture);
        } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
            b2CircleShape shape;
            // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under a
            // scale of (2, 3) becomes 1.5.
            shape.m_radius = circle->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
            shape.m_p = ToBox(center);
            fixture.shape = &shape;
            body.CreateFixture(&fixture);
        } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
            std::vector<base::Vector2> points;
            for (const auto p : polygon->Points()) points.push_back(scaled(p));
            const auto hull = ConvexHull2D(points);
            std::vector<b2Vec2> vertices;
            vertices.reserve(hull.size());
            for (const auto p : hull) vertices.push_back(ToBox(p));
            b2PolygonShape shape;
            shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
            fixture.shape = &shape;
            body.CreateFixture(&fixture);
        } else if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
            const auto& points = edge->Points();
            // Each pair of neighbouring points becomes a fixture of its own, so n points give at
            // most n - 1 segments. Segments shorter than the library's tolerance are passed over.
            for (std::size_t i = 1; i < points.size(); ++i) {
                const auto a = scaled(points[i - 1]), b = scaled(points[i]);
                if ((b - a).Magnitude() < b2_linearSlop) continue;
                b2EdgeShape shape;
                shape.SetTwoSided(ToBox(a), ToBox(b));
                fixture.shape = &shape;
                body.CreateFixture(&fixture);
            }
        } else {
            throw base::ArgumentError("unknown collider type");
        }
    } catch (const base::Error& e) {
        // The error stops here, so one bad collider does not keep the object's other colliders
        // from being built.
        base::log::Error("{} ({}): {}; the collider is left out", collider.Owner().Name(),
                         collider.Type().name, e.what());
        return false;
    }
    return true;
}

}  // namespace

struct PhysicsWorld2D::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    physics::BodyTable<Body> bodies;
    ContactTracker contacts;

    // Replaces the body of one object. The old body goes first, whatever follows, so an object
    // that can no longer have one is left without. Each path that ends with no body also tells the
    // tracker to forget the id.
    void Build(ObjectId id) {
        if (const auto old = bodies.Take(id)) world.DestroyBody(old->body);
        auto* object = physics::ObjectToBuild(id);
        if (!object) {
            contacts.Forget(id);
            return;
        }
        const Transform& transform = object->GetTransform();
        auto record = std::make_unique<Body>();
        if (!physics::StartPose(*record, *object)) {
            contacts.Forget(id);
            return;
        }
        const Rigidbody2D* rigidbody = object->GetComponent<Rigidbody2D>();
        // A disabled or dying Rigidbody2D counts as none, which makes the body static. Its
        // OnDisable and OnDestroy mark the object, so this choice is made afresh.
        if (rigidbody && (rigidbody->IsDestroying() || !rigidbody->IsActiveAndEnabled())) rigidbody = nullptr;
        b2BodyDef definition;
        definition.type = !rigidbody                                       ? b2_staticBody
                          : rigidbody->BodyType() == BodyType2D::Dynamic   ? b2_dynamicBody
                          : rigidbody->BodyType() == BodyType2D::Kinematic ? b2_kinematicBody
                                                                           : b2_staticBody;
        definition.position = b2Vec2(record->position.x, record->position.y);
        definition.angle = AngleOf(record->rotation);
        definition.gravityScale = rigidbody ? rigidbody->GravityScale() : 1;
        // The address stays good when the unique_ptr is moved into the table below, because the
        // move does not relocate the record itself.
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
        record->dynamic = definition.type != b2_staticBody;
        b2Body* body = world.CreateBody(&definition);
        const auto lossy = transform.LossyScale();
        for (Component* component : object->Components()) {
            auto* collider = dynamic_cast<Collider2D*>(component);
            if (!collider || collider->IsDestroying() || !collider->IsActiveAndEnabled()) continue;
            if (AddFixtures(*body, *collider, {lossy.x, lossy.y}) && !record->firstCollider)
                record->firstCollider = collider;
        }
        // Without a fixture there is nothing to simulate, so an object with a Rigidbody2D but no
        // usable collider ends up with no body.
        if (!body->GetFixtureList()) {
            world.DestroyBody(body);
            contacts.Forget(id);
            return;
        }
        if (definition.type == b2_dynamicBody) {
            // Density gives the shape of the mass; the Rigidbody2D gives its amount.
            b2MassData mass;
            body->GetMassData(&mass);
            if (mass.mass > 0) {
                mass.I *= rigidbody->Mass() / mass.mass;
                mass.mass = rigidbody->Mass();
                body->SetMassData(&mass);
            }
        }
        record->body = body;
        bodies.Add(std::move(record));
    }

    // Builds the bodies of the marked objects. Anything that looks at a body must come through
    // here first, or it may see one made from old settings.
    void Flush() {
        bodies.Flush([this](ObjectId id) { Build(id); });
    }

    // Null when the object has no body even after the flush, so callers must test the result. The
    // pointer should not be kept, since a later flush may destroy the body.
    b2Body* BodyOf(const SceneObject& object) {
        Flush();
        const Body* record = bodies.Find(object.Id());
        return record ? record->body : nullptr;
    }

    // Brings each body to where its transform was put since the last step.
    void ReadTransforms() {
        bodies.ReadMoves([](Body& record) {
            record.body->SetTransform(b2Vec2(record.position.x, record.position.y), AngleOf(record.rotation));
            // A sleeping body is not simulated, so one that was moved must be woken to fall or
            // collide from its new place.
            record.body->SetAwake(true);
        });
        Flush();
    }

    // Carries the simulated poses to the transforms of moving bodies that are awake. Static and
    // sleeping bodies are passed over, which spares the work for a scene at rest.
    void WriteTransforms() {
        for (auto& [id, record] : bodies.Bodies()) {
            if (!record->dynamic || !record->body->IsAwake()) continue;
            auto* object = physics::ObjectOf(id);
            if (!object) continue;
            Transform& transform = object->GetTransform();
            const b2Vec2 p = record->body->GetPosition();
            // The reverse of AngleOf: an angle of 1.571 gives half = 0.785 and the quaternion {0,
            // 0, 0.7071, 0.7071}.
            const float half = record->body->GetAngle() * 0.5f;
            const base::Quaternion turn{0, 0, std::sin(half), std::cos(half)};
            // The body turns about z; whatever the transform held about x and y is kept in front.
            const auto old = record->rotation;
            base::Quaternion rotation = turn;
            if (old.x != 0 || old.y != 0) {
                const float oldHalf = AngleOf(old) * 0.5f;
                // Takes the old turn about z out of the old rotation and puts the new one in its
                // place. If the body has not turned, the first two factors cancel and the old
                // rotation comes back unchanged.
                rotation = turn * base::Quaternion{0, 0, -std::sin(oldHalf), std::cos(oldHalf)} * old;
            }
            // Box2D knows nothing of z, so the depth comes from the record.
            transform.SetPosition({p.x, p.y, record->position.z});
            transform.SetRotation(rotation);
            record->Agree(transform);
        }
    }

    // Walks the library's contact list after the step and reports each touching pair of fixtures.
    // Two bodies with several fixtures can therefore reach Touch more than once in one step.
    void GatherContacts() {
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            // The list also holds pairs whose bounding boxes overlap while their shapes do not
            // touch.
            if (!contact->IsTouching()) continue;
            b2Body* bodyA = contact->GetFixtureA()->GetBody();
            b2Body* bodyB = contact->GetFixtureB()->GetBody();
            const auto* a = RecordOf(bodyA);
            const auto* b = RecordOf(bodyB);
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
            // Sensor contacts have no manifold points, so the point falls back to the middle
            // between the two body positions: (0, 0) and (2, 4) give (1, 2).
            b2Vec2 point = 0.5f * (bodyA->GetPosition() + bodyB->GetPosition());
            if (!sensor && contact->GetManifold()->pointCount > 0) point = manifold.points[0];
            // The library's normal points from A to B; the tracker takes it from b towards a.
            const b2Vec2 normal = sensor ? b2Vec2(0, 0) : -manifold.normal;
            // The velocity of A as seen from B, taken after the step has resolved the collision.
            const b2Vec2 velocity = bodyA->GetLinearVelocity() - bodyB->GetLinearVelocity();
            contacts.Touch(a->object, b->object, sensor, {point.x, point.y, 0}, {normal.x, normal.y, 0},
                           {velocity.x, velocity.y, 0});
        }
    }
};

PhysicsWorld2D::PhysicsWorld2D() : impl(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // A world that is not the current one must leave the pointer alone.
    if (current == this) current = nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
    return FrameHookSystem(current, FrameStage::FixedStep, [](PhysicsWorld2D& world, Runtime& runtime) {
        world.Step(runtime.FixedDeltaTime());
    });
}

PhysicsWorld2D* PhysicsWorld2D::Existing() {
    return current;
}

// Notes the id and touches no body, so it can be called many times between two steps at little
// cost.
void PhysicsWorld2D::MarkChanged(const SceneObject& object) {
    impl->bodies.MarkChanged(object.Id());
}

void PhysicsWorld2D::Step(float seconds) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // times.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    impl->ReadTransforms();
    // 8 velocity iterations and 3 position iterations: more would make stacks and joints stiffer
    // at a higher cost per step.
    impl->world.Step(seconds, 8, 3);
    impl->WriteTransforms();
    impl->GatherContacts();
    impl->contacts.Finish(true);
}

base::Vector2 PhysicsWorld2D::Gravity() const {
    return FromBox(impl->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(base::Vector2 value) {
    impl->world.SetGravity(ToBox(physics::RequireFinite(value, "gravity")));
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(base::Vector2 origin, base::Vector2 direction,
                                                    float maxDistance) {
    const float length = physics::CheckRay(origin, direction, maxDistance);
    // Transforms moved since the last step are taken in first, so the ray meets objects where they
    // stand now.
    impl->ReadTransforms();
    if (maxDistance < b2_linearSlop) return std::nullopt;  // the library takes no zero-length ray

    struct Nearest : b2RayCastCallback {
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* hit, const b2Vec2& at, const b2Vec2& towards, float f) override {
            fixture = hit;
            point = at;
            normal = towards;
            fraction = f;
            return f;  // clip the ray to this hit, so the last report is the nearest
        }
    } nearest;
    const b2Vec2 from = ToBox(origin);
    // Dividing by the length lets the direction have any size: (0, 2) with a maxDistance of 10
    // gives a factor of 5 and an end 10 units up. A hit at fraction 0.3 is then reported at
    // distance 3.
    const b2Vec2 to = from + maxDistance / length * ToBox(direction);
    impl->world.RayCast(&nearest, from, to);
    if (!nearest.fixture) return std::nullopt;
    const auto* record = RecordOf(nearest.fixture->GetBody());
    return RaycastHit2D{Handle<SceneObject>(physics::ObjectOf(record->object)), record->firstCollider,
                        FromBox(nearest.point), FromBox(nearest.normal), nearest.fraction * maxDistance};
}

// Flushes first, so marked objects are counted as they will be in the next step.
int PhysicsWorld2D::BodyCount() const {
    impl->Flush();
    return impl->bodies.Count();
}

base::Vector2 PhysicsWorld2D::Velocity(const SceneObject& object) {
    const auto* body = impl->BodyOf(object);
    return body ? FromBox(body->GetLinearVelocity()) : base::Vector2{};
}

void PhysicsWorld2D::SetVelocity(const SceneObject& object, base::Vector2 value) {
    if (auto* body = impl->BodyOf(object)) body->SetLinearVelocity(ToBox(value));
}

// Acts on dynamic bodies only; for static, kinematic or absent ones the call does nothing. With a
// mass of 2 and a value of 6, Impulse adds 3 to the velocity at once, VelocityChange adds 6
// whatever the mass, and Force adds 0.06 over a step of 0.02 s.
void PhysicsWorld2D::AddForce(const SceneObject& object, base::Vector2 force, ForceMode mode) {
    auto* body = impl->BodyOf(object);
    if (!body || body->GetType() != b2_dynamicBody) return;
    switch (mode) {
        case ForceMode::Force:
            body->ApplyForceToCenter(ToBox(force), true);
            break;
        case ForceMode::Impulse:
            body->ApplyLinearImpulseToCenter(ToBox(force), true);
            break;
        case ForceMode::VelocityChange:
            body->SetLinearVelocity(body->GetLinearVelocity() + ToBox(force));
            break;
    }
}

}  // namespace engine
