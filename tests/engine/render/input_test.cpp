// The input state the UI reads: touch phases across frames and keys pressed this frame.
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

TEST(Input, ATouchGoesThroughItsPhasesOneFrameEach) {
    Input input;
    input.TouchDown(0, {10, 20});
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Stationary);
    input.TouchMove(0, {15, 18});
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(0)->deltaPosition, (base::Vector2{5, -2}));
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(0)->deltaPosition, (base::Vector2{}));
    input.TouchUp(0, {16, 18});
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// Guards against losing a click whose press and release fall into one frame.
TEST(Input, APressAndReleaseInOneFrameStillShowsTheBegin) {
    Input input;
    input.TouchDown(3, {1, 1});
    input.TouchUp(3, {2, 1});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(3)->position, (base::Vector2{2, 1}));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, KeysAreDownAndUpForOneFrameAndHeldBetween) {
    Input input;
    input.KeyDown(Key::Escape);
    input.KeyDown(Key::Escape);  // a repeat is not a second press
    input.AddText("é");
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_EQ(input.InputString(), "é");
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_TRUE(input.InputString().empty());
    input.KeyUp(Key::Escape);
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

}  // namespace
