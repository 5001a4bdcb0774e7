// Counts every allocation of the process, to show that a steady frame makes none.
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "support/counting_allocator.h"

#include <gtest/gtest.h>

namespace {

struct Counter : engine::Component {
    REELHOST_OBJECT(Counter, engine::Component)
    long count = 0;
    void OnUpdate() override { ++count; }
    void OnLateUpdate() override { ++count; }
    engine::PhaseMask Phases() const override { return engine::Phase::Update | engine::Phase::LateUpdate; }
};

}  // namespace

TEST(Frame, SteadyFrameAllocatesNothing) {
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    for (int i = 0; i < 1000; ++i) {
        auto* object = engine::SceneObject::Create("Object");
        if (i % 10 == 0) object->AddComponent<Counter>();
    }
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    const long before = testing_support::Allocations();
    ASSERT_GT(before, 0);  // the counter sees testing_support::Allocations() at all
    for (int i = 0; i < 100; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    EXPECT_EQ(testing_support::Allocations() - before, 0);
}
