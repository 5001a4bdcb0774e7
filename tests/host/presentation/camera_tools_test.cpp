#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"
#include "host/presentation/camera/cine_machine_helper.h"
#include "host/presentation/camera/flythrough.h"
#include "host/presentation/camera/shake_camera.h"

#include <gmock/gmock.h>

using namespace host;
using engine::Key;

namespace {

struct CameraTools : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    const base::Vector3 start{1, 2, 3};

    CameraTools() { object->GetTransform().SetPosition(start); }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime.Step();
        }
    }
    base::Vector3 At() const { return object->GetTransform().Position(); }
};

float Distance(base::Vector3 a, base::Vector3 b) {
    return (a - b).Magnitude();
}

}  // namespace

// Each kind of step moves the camera its own way around the start, and the end of the sequence
// puts it back exactly, even when something else moved it meanwhile.
TEST_F(CameraTools, EachShakeTypeMovesItsWayAndTheEndPutsTheCameraBack) {
    struct Case {
        float type;
        base::Vector3 first;  // the offset after the first shaking frame, (9, 9, 9) for "within 0.5"
    };
    const Case cases[] = {{2, {0.5f, 0, 0}}, {3, {0, 0.5f, 0}}, {1, {0, 0, 0}}, {0, {9, 9, 9}}};
    auto& shake = object->AddComponent<ShakeCamera>();
    for (const auto& c : cases) {
        shake.Play(c.type, 0, 0.55f, 0.5f);
        Frames(1);
        const auto offset = At() - start;
        if (c.first.x == 9) {
            EXPECT_LE(offset.Magnitude(), 0.5f + 1e-5f) << c.type;
        } else {
            EXPECT_LT(Distance(offset, c.first), 1e-5f) << c.type;
            Frames(1);
            EXPECT_LT(Distance(At() - start, c.first * -1), 1e-5f)
                << c.type << ": it swings to the other side";
        }
        object->GetTransform().SetPosition(start + base::Vector3{0, 0, 7});
        Frames(8);
        EXPECT_FALSE(shake.IsPlaying()) << c.type;
        EXPECT_EQ(At(), start) << c.type;
    }
}

TEST_F(CameraTools, AnEmptyListShakesNothing) {
    auto& shake = object->AddComponent<ShakeCamera>();
    EXPECT_EQ(ShakeCamera::Instance(), &shake);
    shake.DoShake();
    Frames(2);
    EXPECT_FALSE(shake.IsPlaying());
    EXPECT_EQ(At(), start);
    EXPECT_THROW(shake.Play(2, 0, 1, NAN), base::ArgumentError);
    EXPECT_FALSE(shake.IsPlaying());
}

// A stop ends the waiting routine: woken later, it would find the queue empty and end the next
// sequence early.
TEST_F(CameraTools, StopEndsTheWaitingSequence) {
    auto& shake = object->AddComponent<ShakeCamera>();
    shake.Play(1, 0.3f, 0, 0);
    Frames(1);
    shake.Stop();
    EXPECT_FALSE(shake.IsPlaying());
    shake.Play(1, 0, 2.0f, 0);
    Frames(10);
    EXPECT_TRUE(shake.IsPlaying()) << "the stopped wait would have ended the new sequence";
    Frames(12);
    EXPECT_FALSE(shake.IsPlaying());
}

// A Play refused by an inactive camera leaves no step behind for the next Play to run.
TEST_F(CameraTools, AFailedPlayLeavesNoStepQueued) {
    auto& shake = object->AddComponent<ShakeCamera>();
    object->SetActive(false);
    EXPECT_THROW(shake.Play(2, 0, 3, 0.5f), base::ArgumentError);
    object->SetActive(true);
    shake.Play(1, 0, 0.55f, 0);
    Frames(2);
    EXPECT_EQ(At(), start) << "the refused swing ran";
    Frames(6);
    EXPECT_FALSE(shake.IsPlaying());
}

// Speeds are per frame; Shift wins over Alt, and a diagonal moves 1/1.5 of the speed each way.
TEST_F(CameraTools, TheFreeCameraMovesByItsKeys) {
    struct Case {
        std::vector<Key> keys;
        base::Vector3 moved;
    };
    const Case cases[] = {
        {{Key::W}, {0, 0, 0.07f}},
        {{Key::W, Key::D}, {0.07f / 1.5f, 0, 0.07f / 1.5f}},
        {{Key::LeftShift, Key::LeftAlt, Key::S}, {0, 0, -0.3f}},
        {{Key::LeftAlt, Key::A}, {-2, 0, 0}},
        {{Key::Space}, {0, 0.07f * 0.07f, 0}},
    };
    object->AddComponent<Flythrough>();
    auto& input = engine::Input::Current();
    for (const auto& c : cases) {
        for (const auto key : c.keys) input.KeyDown(key);
        const auto before = At();
        Frames(1);
        EXPECT_LT(Distance(At() - before, c.moved), 1e-5f) << c.moved.x << " " << c.moved.z;
        for (const auto key : c.keys) input.KeyUp(key);
    }
}

TEST_F(CameraTools, TheFreeCameraResetsTheFieldOfViewAndTheSun) {
    auto& lens = object->AddComponent<engine::CameraComponent>();
    auto* sun = engine::SceneObject::Create("Sun");
    auto& fly = object->AddComponent<Flythrough>();
    fly.mycamera = &lens;
    fly.sun = sun;
    fly.defaultFov = 50;
    fly.sunY = 90;
    Frames(1);
    EXPECT_FLOAT_EQ(lens.fieldOfView, 50);
    auto& input = engine::Input::Current();
    input.KeyDown(Key::V);
    input.KeyDown(Key::E);
    Frames(2);
    EXPECT_NEAR(lens.fieldOfView, 49.4f, 1e-4);
    EXPECT_NEAR(sun->GetTransform().Rotation().EulerAngles().y, 0.2f, 1e-3);
    input.KeyUp(Key::V);
    input.KeyUp(Key::E);
    input.BeginFrame();
    input.KeyDown(Key::N);
    input.KeyDown(Key::T);
    Frames(1);
    EXPECT_FLOAT_EQ(lens.fieldOfView, 50);
    EXPECT_NEAR(sun->GetTransform().Rotation().EulerAngles().y, 90, 1e-3);
}

// The helper reports the end of a blend it was told to watch once, even when the frames are too
// coarse to see the blend at 0.99; an interruption is reported every frame it lasts.
TEST_F(CameraTools, TheRigHelperReportsABlendsEndOnceAndAnInterruptionEachFrame) {
    auto& brain = object->AddComponent<engine::CameraBrain>();
    brain.defaultBlend = {engine::BlendStyle::Linear, 1};
    auto& helper = object->AddComponent<CineMachineHelper>();
    const auto shot = [](const char* name, base::Vector3 at, int priority) -> engine::VirtualCamera& {
        auto* node = engine::SceneObject::Create(name);
        node->GetTransform().SetPosition(at);
        auto& camera = node->AddComponent<engine::VirtualCamera>();
        camera.priority = priority;
        return camera;
    };
    shot("Wide", {0, 0, 0}, 10);
    Frames(2);
    EXPECT_EQ(helper.GetBlendMoveTime(), 1.0f);
    int ends = 0;
    std::vector<std::int32_t> failures;
    helper.SetCameraMoveEndCallback([&] { ++ends; });
    helper.SetCameraMoveFailCallback([&](std::int32_t code) { failures.push_back(code); });
    helper.BeginMove();
    shot("Close", {10, 0, 0}, 20);
    Frames(12, 0.25);
    EXPECT_EQ(ends, 1);
    helper.InterruptCamera();
    Frames(3);
    EXPECT_EQ(failures, (std::vector<std::int32_t>{2, 2, 2}));
    helper.SetBlendMoveTime(3);
    helper.ResetBlendMoveTime();
    EXPECT_EQ(helper.GetBlendMoveTime(), 1.0f);
    EXPECT_EQ(helper.GetFOV(), 0.0f);  // no virtual camera on the camera itself
}
