/*
 * Checks that a trigger zone raises its target camera's priority while something is inside, and
 * gives the old priority back afterwards. One test lets simulated physics produce the contacts and
 * watches which shots the brain activates. The other calls the trigger handlers directly to reach
 * the limits of the arithmetic.
 */
#include "engine/camera/camera_trigger_action.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera_brain.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct TriggerRig : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    CameraComponent& camera = cameraObject->AddComponent<CameraComponent>();
    CameraBrain& brain = cameraObject->AddComponent<CameraBrain>();

    VirtualCamera& Shot(const char* name, int priority) {
        auto& shot = SceneObject::Create(name)->AddComponent<VirtualCamera>();
        shot.priority = priority;
        return shot;
    }
    // Short fixed steps keep the falling box from jumping across the zone between two frames.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock.Advance(1.0 / 60);
            runtime.Step();
        }
    }
};

}  // namespace

// Guards the wiring to real trigger contacts: a box falling through the zone hands the shot to
// the zone's camera while it is inside, and back once it has left.
TEST_F(TriggerRig, ABodyPassingThroughTheZoneHandsTheShotOverAndBack) {
    // Close starts below Wide, so only the zone's boost can bring it to the front.
    auto& wide = Shot("Wide", 10);
    auto& close = Shot("Close", 5);
    auto* zone = SceneObject::Create("Zone");
    zone->AddComponent<BoxCollider>().SetTrigger(true);
    auto& action = zone->AddComponent<CameraTriggerAction>();
    action.target = &close;
    std::vector<std::string> shots;
    // Attached before the first frame, so the opening activation of Wide is recorded too. The shot
    // may be null, hence the fallback name.
    brain.cameraActivated->AddListener(
        [&](VirtualCamera* shot, VirtualCamera*) { shots.push_back(shot ? shot->Owner().Name() : "none"); });

    auto* box = SceneObject::Create("Box");
    box->GetTransform().SetPosition({0, 1.5f, 0});
    box->AddComponent<Rigidbody>();
    box->AddComponent<BoxCollider>();
    Seconds(1.2);
    EXPECT_EQ(shots, (std::vector<std::string>{"Wide", "Close", "Wide"}));
    EXPECT_EQ(action.Occupants(), 0);
    EXPECT_EQ(close.priority, 5);
    EXPECT_EQ(wide.priority, 10);
}

// Guards against an overflowing boost and against one left behind by a disabled action.
TEST_F(TriggerRig, ABoostSaturatesAndIsTakenBackExactly) {
    // Leaves room for a boost of only 3 before int overflows.
    auto& top = Shot("Top", std::numeric_limits<int>::max() - 3);
    auto& action = SceneObject::Create("Zone")->AddComponent<CameraTriggerAction>();
    action.target = &top;
    const Contact contact;
    // The 3D and 2D handlers feed one count, so this makes two occupants. One exit leaves the
    // boost in place.
    action.OnTriggerEnter(contact);
    action.OnTriggerEnter2D(contact);
    EXPECT_EQ(top.priority, std::numeric_limits<int>::max());
    action.OnTriggerExit(contact);
    EXPECT_EQ(top.priority, std::numeric_limits<int>::max()) << "one object is still inside";
    // Disabling clears the remaining occupant without an exit call. The priority must return to
    // its starting value; subtracting a full boost from the saturated one could end up lower.
    action.SetEnabled(false);
    EXPECT_EQ(top.priority, std::numeric_limits<int>::max() - 3);
    EXPECT_EQ(action.Occupants(), 0);
}
