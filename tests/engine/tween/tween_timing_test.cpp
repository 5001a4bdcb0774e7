#include "tween_fixture.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace {

using engine::LoopType;
using testing_support::TweenTest;

using TweenTiming = TweenTest;

// Guards the loop arithmetic: where each loop type stands mid-way and at the end, and that a
// finite tween ends (and dies) exactly on its last loop's end value.
TEST_F(TweenTiming, LoopsLandWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        int frames;  // of 0.25 s, over a 1 s tween from 0 to 10
        float value;
        bool alive;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 5, 2.5f, true},     {2, LoopType::Restart, 8, 10, false},
        {2, LoopType::Yoyo, 5, 7.5f, true},        {2, LoopType::Yoyo, 8, 0, false},
        {3, LoopType::Yoyo, 12, 10, false},        {3, LoopType::Incremental, 6, 15, true},
        {3, LoopType::Incremental, 12, 30, false}, {-1, LoopType::Restart, 10, 5, true},
        {-1, LoopType::Yoyo, 21, 7.5f, true},
    };
    for (const auto& c : cases) {
        float value = 0;
        const auto tween = Tween(value, 10, 1).SetLoops(c.loops, c.type);
        Frames(c.frames);
        EXPECT_FLOAT_EQ(value, c.value) << c.loops << " loops, type " << static_cast<int>(c.type);
        EXPECT_EQ(tween.IsActive(), c.alive) << c.loops << " loops, type " << static_cast<int>(c.type);
        tweens.KillAll();
    }
}

// Guards the delay: nothing is read or written, and OnStart waits, until it has passed; the
// rest of the frame that ends it already counts.
TEST_F(TweenTiming, DelayHoldsTheStart) {
    float value = 0;
    int starts = 0;
    Tween(value, 10, 1).SetDelay(0.6f).OnStart([&] { ++starts; });
    Frames(2);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(starts, 0);
    Frames(1);  // 0.75 s: 0.15 s into the tween
    EXPECT_FLOAT_EQ(value, 1.5f);
    EXPECT_EQ(starts, 1);
}

// Guards the clocks: a time scale of 0 stops scaled tweens and leaves unscaled ones running,
// and a tween's own time scale multiplies its clock.
TEST_F(TweenTiming, TimeScaleZeroStopsOnlyScaledTweens) {
    float scaled = 0, unscaled = 0, fast = 0;
    Tween(scaled, 10, 1);
    Tween(unscaled, 10, 1).SetUpdate(engine::UpdateType::Unscaled);
    Tween(fast, 10, 1).SetTimeScale(2);
    Frames(1);
    EXPECT_FLOAT_EQ(fast, 5);
    runtime.SetTimeScale(0);
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 5);
    EXPECT_FLOAT_EQ(fast, 5);
}

// Guards the callback counts over loops: one step per loop, one completion, one kill.
TEST_F(TweenTiming, CallbacksFireOncePerEvent) {
    float value = 0;
    int steps = 0, completes = 0, kills = 0, updates = 0;
    Tween(value, 1, 0.5f)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; })
        .OnUpdate([&] { ++updates; });
    Frames(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(updates, 6);
}

// Guards relative and from tweens, which read the start value only when they start.
TEST_F(TweenTiming, RelativeAndFromReadTheStartWhenStarting) {
    float relative = 5, from = 5;
    Tween(relative, 10, 1).SetRelative().SetDelay(0.25f);
    Tween(from, 1, 1).From();
    relative = 6;
    Frames(1);
    EXPECT_FLOAT_EQ(from, 2);  // from 1 to 5, a quarter of the way
    Frames(4);
    EXPECT_FLOAT_EQ(relative, 16);
    EXPECT_FLOAT_EQ(from, 5);
}

// Guards the transform shortcuts: each writes its own part of the pose and has the transform
// as its target.
TEST_F(TweenTiming, TransformShortcutsMoveTheirPart) {
    auto& transform = engine::SceneObject::Create("Box")->GetTransform();
    transform.localPosition = {1, 2, 3};
    engine::TweenLocalMoveX(transform, 5, 1).SetEase(engine::Ease::Linear);
    engine::TweenLocalScale(transform, {2, 2, 2}, 1);
    engine::TweenLocalRotate(transform, {0, 0, 270}, 1).SetEase(engine::Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.localPosition.x, 3);
    EXPECT_FLOAT_EQ(transform.localPosition.y, 2);
    EXPECT_NEAR(transform.localRotation.EulerAngles().z, 135, 1e-3);
    EXPECT_EQ(tweens.Kill(engine::TweenTarget::Of(transform)), 3);
}

}  // namespace
