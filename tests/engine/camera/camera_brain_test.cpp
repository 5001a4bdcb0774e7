/*
 * Runs a camera brain frame by frame on a manual clock and checks where the real camera ends up.
 * The tests place virtual cameras with priorities, step the runtime, then read the camera object's
 * transform and lens. A change to a shot therefore shows only after the next step. Dolly tracks
 * and target groups are also evaluated directly, without a frame.
 */
#include "engine/camera/camera_brain.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera_impulse.h"
#include "engine/camera/dolly_track.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;

namespace {

// Member order matters: the runtime is built on the clock, and the scene objects are created once
// the runtime exists.
struct CameraRig : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    CameraComponent& camera = cameraObject->AddComponent<CameraComponent>();
    CameraBrain& brain = cameraObject->AddComponent<CameraBrain>();

    VirtualCamera& Virtual(const char* name, base::Vector3 at, int priority, float fov = 60) {
        auto* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(at);
        auto& shot = object->AddComponent<VirtualCamera>();
        shot.priority = priority;
        shot.lens.fieldOfView = fov;
        return shot;
    }
    // Time moves before each step, so the step sees the new time. A length of 0 still runs a full
    // frame.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime.Step();
        }
    }
    base::Vector3 At() const { return cameraObject->GetTransform().Position(); }
};

}  // namespace

// A higher priority takes over with a blend; the lens and the pose move together, and the end is
// reported once, when the blend is over.
TEST_F(CameraRig, BlendsToTheHigherPriorityAndReportsTheEnd) {
    auto& wide = Virtual("Wide", {0, 0, 0}, 10, 60);
    Frames(1, 0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &wide);
    EXPECT_EQ(At(), (base::Vector3{0, 0, 0}));

    std::vector<VirtualCamera*> finished;
    brain.blendFinished->AddListener([&](VirtualCamera* shot) { finished.push_back(shot); });
    brain.defaultBlend = {BlendStyle::Linear, 1};
    auto& close = Virtual("Close", {10, 0, 0}, 20, 30);
    // A frame of no length lets the brain notice the new shot and start the blend at zero. The two
    // quarter-second frames after it then land exactly halfway through the 1 s linear blend: x
    // from 0 to 10 gives 5, and the field of view from 60 to 30 gives 45.
    Frames(1, 0.0);
    Frames(2, 0.25);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(At().x, 5, 1e-4);
    EXPECT_NEAR(camera.fieldOfView, 45, 1e-4);
    EXPECT_TRUE(finished.empty());
    Frames(2, 0.25);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(At(), (base::Vector3{10, 0, 0}));
    // The blend is already over; these extra frames would expose an end that is reported again on
    // later frames.
    Frames(3, 0.5);
    EXPECT_THAT(finished, testing::ElementsAre(&close));
}

TEST_F(CameraRig, ACutLandsAtOnceAndStillReportsItsEnd) {
    Virtual("Wide", {0, 0, 0}, 10);
    Frames(1, 0.1);
    int ends = 0;
    brain.blendFinished->AddListener([&](VirtualCamera*) { ++ends; });
    // The 2 s must have no effect on a cut: a single 0.1 s frame has to reach the new position and
    // report the end.
    brain.defaultBlend = {BlendStyle::Cut, 2};
    Virtual("Close", {4, 0, 0}, 20);
    Frames(1, 0.1);
    EXPECT_EQ(At(), (base::Vector3{4, 0, 0}));
    EXPECT_EQ(ends, 1);
}

// A virtual camera that goes mid-blend hands over to the next one without a dangling reference.
TEST_F(CameraRig, DestroyingTheTargetOfABlendIsSafe) {
    Virtual("Wide", {0, 0, 0}, 10);
    Frames(1, 0.1);
    auto& close = Virtual("Close", {4, 0, 0}, 20);
    Frames(1, 0.5);
    // Destroyed at once, between two steps, so the next frame must find its way back to the
    // remaining shot without touching the old one.
    runtime.DestroyNow(&close.Owner());
    Frames(1, 0.1);
    EXPECT_EQ(brain.ActiveVirtualCamera()->Owner().Name(), "Wide");
}

// A position counts waypoints: the whole part picks the segment and the fraction runs along it. So
// 1.25 lies a quarter of the way from (2, 0, 0) to (2, 0, 4), at z = 1, and the track object's own
// height adds y = 1. Positions off either end clamp to that end, and NaN gives the first waypoint.
TEST_F(CameraRig, ADollyTrackPlacesAlongItsWaypoints) {
    auto* trackObject = SceneObject::Create("Track");
    trackObject->GetTransform().SetPosition({0, 1, 0});
    auto& track = trackObject->AddComponent<DollyTrack>();
    for (const base::Vector3 point : {base::Vector3{0, 0, 0}, {2, 0, 0}, {2, 0, 4}}) track.AddWaypoint(point);
    const std::pair<float, base::Vector3> cases[] = {
        {0, {0, 1, 0}}, {0.5f, {1, 1, 0}}, {1.25f, {2, 1, 1}},
        {9, {2, 1, 4}}, {-3, {0, 1, 0}},   {NAN, {0, 1, 0}},
    };
    for (const auto& [position, expected] : cases)
        EXPECT_EQ(track.EvaluatePosition(position), expected) << position;
    track.looped = true;
    // Looping adds a third segment from the last waypoint back to the first, so the lap is 3 long
    // and 3.5 wraps to 0.5, halfway along the first segment.
    EXPECT_EQ(track.EvaluatePosition(3.5f), (base::Vector3{1, 1, 0})) << "a loop comes back to the start";
    EXPECT_THROW(track.AddWaypoint({NAN, 0, 0}), base::ArgumentError);
}

// A bad target position (NaN) must never reach the camera; the group skips members that are gone.
TEST_F(CameraRig, TargetsAimTheShotAndBadPositionsAreIgnored) {
    auto& shot = Virtual("Shot", {0, 0, 0}, 10);
    auto* group = SceneObject::Create("Group");
    auto& targets = group->AddComponent<TargetGroup>();
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    a->GetTransform().SetPosition({2, 0, 10});
    b->GetTransform().SetPosition({-2, 0, 10});
    targets.AddMember(*a);
    targets.AddMember(*b, 3);
    // The centre is weighted: A counts once and B three times, so x = (2 * 1 - 2 * 3) / 4 = -1.
    // With B destroyed, A alone sets it.
    EXPECT_EQ(targets.Center(), (base::Vector3{-1, 0, 10}));
    runtime.DestroyNow(b);
    EXPECT_EQ(targets.Center(), (base::Vector3{2, 0, 10}));

    shot.lookAtGroup = &targets;
    auto* stray = SceneObject::Create("Stray");
    stray->GetTransform().localPosition = {NAN, 0, 0};
    shot.follow = stray;
    Frames(1, 0.1);
    const auto forward = cameraObject->GetTransform().Rotation().Rotate({0, 0, 1});
    // The view must run parallel to (2, 0, 10), the centre left after B is gone. Comparing x * 10
    // with z * 2 tests that ratio without needing the vector's length.
    EXPECT_NEAR(forward.x * 10, forward.z * 2, 1e-4) << "it looks at the group's centre";
    EXPECT_EQ(At(), (base::Vector3{0, 0, 0})) << "a NaN follow target is ignored";
}

// The knock must be an offset on top of the shot's pose and not build up in it: after 1.375 s in
// all, the camera is back at exactly the origin and no impulse is left active. An impulse with a
// second argument of 0 is refused.
TEST_F(CameraRig, AnImpulseKnocksTheCameraAndDiesAway) {
    auto& shot = Virtual("Shot", {0, 0, 0}, 10);
    Frames(1, 0.1);
    CameraImpulse::Generate({0, 1, 0}, 1);
    Frames(1, 0.125);
    EXPECT_GT(std::abs(At().y), 0.1f);
    Frames(10, 0.125);
    EXPECT_EQ(At(), (base::Vector3{0, 0, 0}));
    EXPECT_EQ(CameraImpulse::ActiveCount(), 0);
    shot.listensToImpulses = false;
    EXPECT_THROW(CameraImpulse::Generate({0, 1, 0}, 0), base::ArgumentError);
}
