// Counts every allocation of the process, to show that playing skeletons makes none per frame.
#include "engine/scene/object_table.h"
#include "engine/skeleton/skeleton_components.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/ui_fixture.h"
#include "skeleton_fixture.h"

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

struct SkeletonFrames : ui_testing::UiFixture {};

TEST_F(SkeletonFrames, PlayingLoopsWithEventsAllocatesNothing) {
    engine::RegisterSkeletonComponents();
    auto* asset = engine::SkeletonDataAsset::Load("arm", skeleton_testing::kArm);
    asset->SetTexture(engine::ObjectTable::Create<engine::Texture2D>("arm", 64, 32));
    auto& canvas = NewCanvas();
    int events = 0;
    for (int i = 0; i < 20; ++i) {
        auto& rect = NewRect(canvas, "Arm", {0, 0}, {100, 100});
        auto& graphic = rect.Owner().AddComponent<engine::SkeletonGraphic>();
        graphic.startingAnimation = i % 2 ? "wave" : "blink";
        graphic.SetSkeletonDataAsset(asset);
        graphic.RequireAnimationState().onEvent = [&](const auto&, const auto&) { ++events; };
    }
    for (int i = 0; i < 10; ++i) Frame();
    const long before = allocations;
    ASSERT_GT(before, 0);
    for (int i = 0; i < 120; ++i) Frame();  // two seconds: every loop wraps and fires its event
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(events, 0);
}

}  // namespace
