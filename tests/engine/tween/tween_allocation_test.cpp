// Counts every allocation of the process, to show that running tweens allocate nothing a frame.
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "support/counting_allocator.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TweenFrame, RunningTweensAllocateNothing) {
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    auto& tweens = engine::TweenSystem::Current();
    std::vector<float> values(1000);
    // The setters keep references into the vector, so it must not grow while the tweens run.
    for (auto& value : values)
        tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1, 0.5f).SetLoops(-1);
    auto& transform = engine::SceneObject::Create("Mover")->GetTransform();
    auto slide = engine::TweenLocalMoveX(transform, 5, 0.3f);
    tweens.NewSequence().AppendInterval(0.2f).Append(slide).AppendCallback([] {}).SetLoops(
        -1, engine::LoopType::Yoyo);
    // Three frames run before the count is read, so allocations made in setup or in these first
    // frames are left out.
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    const long before = testing_support::Allocations();
    // Two seconds, long enough for the 0.5 s tweens and the 0.5 s sequence to pass several loop
    // ends inside the counted stretch.
    for (int i = 0; i < 120; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    EXPECT_EQ(testing_support::Allocations() - before, 0);
    // The 1000 value tweens plus the sequence; the nested slide is not counted separately.
    EXPECT_EQ(tweens.PlayingCount(), 1001);
}
