// Counts every allocation of the process, to show that playing skeletons makes none per frame.
#include "engine/scene/object_table.h"
#include "engine/skeleton/skeleton_components.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/ui_fixture.h"
#include "skeleton_fixture.h"
#include "support/counting_allocator.h"

#include <gtest/gtest.h>

namespace {

struct SkeletonFrames : ui_testing::UiFixture {};

TEST_F(SkeletonFrames, PlayingLoopsWithEventsAllocatesNothing) {
    engine::RegisterSkeletonComponents();
    auto* asset = engine::SkeletonDataAsset::Load("arm", skeleton_testing::kArm);
    // The document carries only region rectangles, so the texture is supplied separately, in the
    // 64 by 32 size it declares.
    asset->SetTexture(engine::ObjectTable::Create<engine::Texture2D>("arm", 64, 32));
    auto& canvas = NewCanvas();
    int events = 0;
    for (int i = 0; i < 20; ++i) {
        auto& rect = NewRect(canvas, "Arm", {0, 0}, {100, 100});
        auto& graphic = rect.Owner().AddComponent<engine::SkeletonGraphic>();
        // Half play "wave", with bone keys and an event, and half "blink", with colour and
        // attachment keys, so both sorts of timeline are covered.
        graphic.startingAnimation = i % 2 ? "wave" : "blink";
        graphic.SetSkeletonDataAsset(asset);
        graphic.RequireAnimationState().onEvent = [&](const auto&, const auto&) { ++events; };
    }
    // Warm-up frames let first-use work and growing buffers settle before the count is taken.
    for (int i = 0; i < 10; ++i) Frame();
    const long before = testing_support::Allocations();
    // A count of zero here would mean that nothing is being counted, and the difference below
    // would then prove nothing.
    ASSERT_GT(before, 0);
    for (int i = 0; i < 120; ++i) Frame();  // two seconds: every loop wraps and fires its event
    EXPECT_EQ(testing_support::Allocations() - before, 0);
    // Shows that the animations really played during the frames, rather than standing still
    // without allocating.
    EXPECT_GT(events, 0);
}

}  // namespace
