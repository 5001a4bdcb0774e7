// Counts every allocation of the process, to show that a steady frame makes none.
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// The replacement pairs malloc with free by design; the compiler cannot see that through the
// global operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = allocations;
    ASSERT_GT(before, 0);  // the counter sees allocations at all
    for (int i = 0; i < 100; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    EXPECT_EQ(allocations - before, 0);
}
