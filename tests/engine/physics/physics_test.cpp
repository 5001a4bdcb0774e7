#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes each contact it hears as "enter", "stay" or "exit", with a "trigger" or "2d" prefix.
class Recorder : public Component, public ContactListener {
public:
    REELHOST_OBJECT(Recorder, Component)
    std::vector<std::string> heard;
    std::function<void()> onEnter;

    void OnCollisionEnter(const Contact&) override { Hear("enter"); }
    void OnCollisionStay(const Contact&) override { Hear("stay"); }
    void OnCollisionExit(const Contact&) override { Hear("exit"); }
    void OnTriggerEnter(const Contact&) override { Hear("trigger enter"); }
    void OnTriggerExit(const Contact&) override { Hear("trigger exit"); }
    void OnCollisionEnter2D(const Contact&) override { Hear("2d enter"); }
    void OnCollisionStay2D(const Contact&) override { Hear("2d stay"); }
    void OnCollisionExit2D(const Contact&) override { Hear("2d exit"); }

private:
    void Hear(const std::string& what) {
        // Repeated stays are one entry: the tests care about the order of the stages.
        if (heard.empty() || heard.back() != what) heard.push_back(what);
        // A copy runs: the call may destroy this component and its function with it.
        if (what.ends_with("enter") && onEnter) {
            const auto call = onEnter;
            call();
        }
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~PhysicsTest() override { base::log::RemoveSink(sink); }

    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock.Advance(1.0 / 60);
            runtime.Step();
        }
    }

    SceneObject& Ground() {
        auto* ground = SceneObject::Create("Ground");
        ground->AddComponent<BoxCollider>().SetSize({20, 1, 20});
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        return *ground;
    }
    SceneObject& FallingBox(base::Vector3 at) {
        auto* box = SceneObject::Create("Box");
        box->GetTransform().SetPosition(at);
        box->AddComponent<Rigidbody>();
        box->AddComponent<BoxCollider>();
        return *box;
    }

    ManualClock clock;
    Runtime runtime{clock};
    std::vector<std::string> errors;
    int sink = 0;
};

// Guards the contact stages: a box dropped on the ground lands, rests, and leaves when thrown up.
TEST_F(PhysicsTest, FallingBodyReportsEnterStayAndExit) {
    Ground();
    auto& box = FallingBox({0, 2, 0});
    auto& heard = box.AddComponent<Recorder>().heard;
    Seconds(1.5);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);
    box.GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Seconds(0.3);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_TRUE(errors.empty());
}

// Guards the queue: an object destroyed at once inside its own enter call must not take the
// world or the other side's call with it, in 3D and in 2D.
TEST_F(PhysicsTest, ObjectDestroyedInsideItsOwnContactCall) {
    auto& ground = Ground();
    auto& groundHeard = ground.AddComponent<Recorder>().heard;
    auto& box = FallingBox({0, 1, 0});
    box.AddComponent<Recorder>().onEnter = [&] { runtime.DestroyNow(&box); };

    auto* floor2d = SceneObject::Create("Floor2D");
    floor2d->AddComponent<BoxCollider2D>().SetSize({20, 1});
    floor2d->GetTransform().SetPosition({0, -0.5f, 0});
    auto& floorHeard = floor2d->AddComponent<Recorder>().heard;
    auto* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 1, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    ball->AddComponent<Recorder>().onEnter = [&] { runtime.DestroyNow(ball); };

    Seconds(1);
    EXPECT_EQ(groundHeard, std::vector<std::string>{"enter"});
    EXPECT_EQ(floorHeard, std::vector<std::string>{"2d enter"});
    EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 1);
    EXPECT_EQ(PhysicsWorld2D::Current().BodyCount(), 1);
}

// Guards the cost promise: an app without bodies makes no world and adds no per-frame work.
TEST_F(PhysicsTest, NoWorldUntilTheFirstCollider) {
    SceneObject::Create("Plain")->AddComponent<Rigidbody>();
    Seconds(0.2);
    EXPECT_EQ(PhysicsWorld::Existing(), nullptr);
    EXPECT_EQ(PhysicsWorld2D::Existing(), nullptr);
    Ground();
    EXPECT_NE(PhysicsWorld::Existing(), nullptr);
    EXPECT_EQ(PhysicsWorld2D::Existing(), nullptr);
}

TEST_F(PhysicsTest, TriggerReportsOverlapAndPushesNothing) {
    auto* zone = SceneObject::Create("Zone");
    zone->AddComponent<BoxCollider>().SetTrigger(true);
    auto& box = FallingBox({0, 1.5f, 0});
    auto& heard = box.AddComponent<Recorder>().heard;
    Seconds(1);
    EXPECT_LT(box.GetTransform().Position().y, -1);
    EXPECT_EQ(heard, (std::vector<std::string>{"trigger enter", "trigger exit"}));
}

TEST_F(PhysicsTest, RaycastsFindTheNearestSurface) {
    Ground();
    const auto hit = PhysicsWorld::Current().Raycast({0, 5, 0}, {0, -2, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Ground");
    EXPECT_NEAR(hit->distance, 5, 1e-3);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3);
    EXPECT_FALSE(PhysicsWorld::Current().Raycast({0, 5, 0}, {0, -1, 0}, 4));

    auto* wall = SceneObject::Create("Wall");
    wall->AddComponent<BoxCollider2D>().SetSize({1, 10});
    wall->GetTransform().SetPosition({3, 0, 0});
    const auto hit2d = PhysicsWorld2D::Current().Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit2d);
    EXPECT_EQ(hit2d->object->Name(), "Wall");
    EXPECT_NEAR(hit2d->distance, 2.5f, 1e-3);
}

// Guards the libraries from shapes and values they cannot hold: each is an argument error, and
// the world steps on.
TEST_F(PhysicsTest, RefusesDegenerateShapesAndNaN) {
    const float nan = std::nanf("");
    auto& box = FallingBox({0, 1, 0});
    auto* flat = SceneObject::Create("Flat");
    const std::vector<std::function<void()>> refused = {
        [&] {
            box.GetComponent<BoxCollider>()->SetSize({1, 0, 1});
        },
        [&] { box.AddComponent<SphereCollider>().SetRadius(0); },
        [&] { box.AddComponent<CapsuleCollider>().SetRadius(2); },
        [&] {
            box.GetComponent<Rigidbody>()->SetVelocity({nan, 0, 0});
        },
        [&] {
            box.GetComponent<Rigidbody>()->AddForce({0, INFINITY, 0});
        },
        [&] {
            PhysicsWorld::Current().Raycast({nan, 0, 0}, {0, -1, 0}, 1);
        },
        [&] {
            PhysicsWorld::Current().Raycast({0, 0, 0}, {0, 0, 0}, 1);
        },
        [&] {
            flat->AddComponent<BoxCollider2D>().SetSize({0, 1});
        },
        [&] { flat->AddComponent<CircleCollider2D>().SetRadius(-1); },
        [&] {
            flat->AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 1}, {2, 2}});
        },
        [&] {
            flat->AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}});
        },
        [&] {
            flat->AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {0, 0}, {1, 0}});
        },
        [&] {
            PhysicsWorld2D::Current().Raycast({0, 0}, {nan, 1}, 1);
        },
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_THROW(refused[i](), base::ArgumentError) << "case " << i;
    Seconds(0.1);

    // A transform set to NaN by hand is not fed to the library: the body stays and an error says why.
    box.GetTransform().SetPosition({nan, 0, 0});
    Seconds(0.1);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(std::isfinite(PhysicsWorld::Current().Velocity(box).y));
}

}  // namespace
