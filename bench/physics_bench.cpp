// One fixed step of 500 boxes falling in piles onto the ground, in 3D and 2D, beside the same
// world built and stepped in the bare library: the difference is what our bodies add (reading
// and writing transforms, finding the contacts' enter, stay and exit). The worlds need the
// process's one engine runtime, so they run in a probe process of their own.
#include "bench_case.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* ProbeName = "physics";
constexpr float step = 0.02f;
constexpr int warmSteps = 20, timedSteps = 150, rounds = 3;

// Unit boxes placed 1.1 apart start with gaps of 0.1, so none overlap. i = 237 is column 7, row 3,
// layer 2, which gives (2.7, 3.2, -1.7).
base::Vector3 Place3D(int i) {
    // Layers of ten rows of ten, one above the other.
    const int column = i % 10, row = (i / 10) % 10, layer = i / 100;
    return {float(column) * 1.1f - 5, 1 + float(layer) * 1.1f, float(row) * 1.1f - 5};
}
// Twenty rows of 25. i = 499 is column 24, row 19, which gives (13.4, 21.9), within the 20 the
// ground reaches to either side.
base::Vector2 Place2D(int i) {
    const int column = i % 25, row = i / 25;
    return {float(column) * 1.1f - 13, 1 + float(row) * 1.1f};
}

// Nanoseconds a step over the timed steps, after the warm ones; `make` builds a fresh world and
// gives its step.
double Time(const std::function<std::function<void()>()>& make) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        // Stepping changes a world, and settled piles cost something else than falling ones, so
        // each round starts from a new one. Building and warming it stay outside the clock.
        const auto stepOnce = make();
        for (int i = 0; i < warmSteps; ++i) stepOnce();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < timedSteps; ++i) stepOnce();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / timedSteps);
    }
    return best;
}

std::function<void()> Ours3D() {
    // The rounds share one runtime, so what the previous round left in the scene goes first;
    // otherwise the second round would step 1,000 boxes.
    const auto roots = engine::Runtime::Current().ActiveScene().Roots();
    for (auto* object : roots) engine::Runtime::Current().DestroyNow(object);
    auto* ground = engine::SceneObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 500; ++i) {
        auto* box = engine::SceneObject::Create("Box");
        box->GetTransform().SetPosition(Place3D(i));
        box->AddComponent<engine::Rigidbody>();
        box->AddComponent<engine::BoxCollider>();
    }
    return [] { engine::PhysicsWorld::Current().Step(step); };
}

// Declaration order matters: the dispatcher and the world take pointers to members above them. The
// shapes are members because each body keeps just a pointer to its shape.
struct Bare3D {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    Bare3D() {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add(groundShape, 0, {0, -0.5f, 0});
        for (int i = 0; i < 500; ++i) Add(boxShape, 1, Place3D(i));
    }
    // bodies is declared last and so is destroyed first, while the world's own destructor still
    // visits the bodies it holds. They must leave the world before they are freed.
    ~Bare3D() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    void Add(btCollisionShape& shape, float mass, base::Vector3 at) {
        btVector3 inertia(0, 0, 0);
        // Bullet treats mass 0 as a static body, which needs no inertia.
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

std::function<void()> Ours2D() {
    // In the first round this clears the boxes Ours3D left.
    const auto roots = engine::Runtime::Current().ActiveScene().Roots();
    for (auto* object : roots) engine::Runtime::Current().DestroyNow(object);
    auto* ground = engine::SceneObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider2D>().SetSize({40, 1});
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 500; ++i) {
        auto* box = engine::SceneObject::Create("Box");
        const auto at = Place2D(i);
        box->GetTransform().SetPosition({at.x, at.y, 0});
        box->AddComponent<engine::Rigidbody2D>();
        box->AddComponent<engine::BoxCollider2D>();
    }
    return [] { engine::PhysicsWorld2D::Current().Step(step); };
}

struct Bare2D {
    b2World world{b2Vec2(0, -9.81f)};

    Bare2D() {
        Add(b2_staticBody, {0, -0.5f}, 20, 0.5f);
        for (int i = 0; i < 500; ++i) Add(b2_dynamicBody, Place2D(i), 0.5f, 0.5f);
    }
    // hx and hy are half sizes, so the ground is 40 by 1 with its top at 0, as in Ours2D, and a 1
    // by 1 box of density 1 has mass 1. CreateFixture copies the shape, so a local one will do.
    void Add(b2BodyType type, base::Vector2 at, float hx, float hy) {
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(at.x, at.y);
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, b2Vec2(0, 0), 0);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.4f;
        world.CreateBody(&definition)->CreateFixture(&fixture);
    }
};

std::vector<double> PhysicsFigures() {
    engine::ManualClock clock;
    // Must exist before Ours3D and Ours2D run, as both go through Runtime::Current().
    engine::Runtime runtime(clock);
    const double ours3d = Time(Ours3D);
    const double bare3d = Time([] {
        auto world = std::make_shared<Bare3D>();
        // With the time step equal to the fixed step, each call makes exactly one substep and
        // carries no time over. The world sits behind a shared_ptr because std::function needs a
        // callable it can copy.
        return std::function<void()>([world] { world->world.stepSimulation(step, 1, step); });
    });
    const double ours2d = Time(Ours2D);
    const double bare2d = Time([] {
        auto world = std::make_shared<Bare2D>();
        return std::function<void()>([world] { world->world.Step(step, 8, 3); });
    });
    // Pair reads these by position: ours before bare, 3D before 2D.
    return {ours3d, bare3d, ours2d, bare2d};
}

const bool probe = bench::RegisterProbe(ProbeName, PhysicsFigures);

bench::Figures Pair(std::size_t index) {
    // Static, so both cases share one probe run. If the probe throws, this stays empty and the
    // next case tries again. Pair(1) reads entries 2 and 3, the 2D figures.
    static std::vector<double> figures;
    if (figures.empty()) figures = bench::RunProbeProcess(ProbeName);
    if (figures.size() != 4) throw std::runtime_error("the physics probe gave the wrong number of figures");
    return {figures[index * 2], figures[index * 2 + 1]};
}

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{
        {.name = "physics: a 3D step with 500 bodies", .limit = 1.3, .measure = [] { return Pair(0); }},
        {.name = "physics: a 2D step with 500 bodies", .limit = 1.3, .measure = [] { return Pair(1); }},
    };
});

}  // namespace
