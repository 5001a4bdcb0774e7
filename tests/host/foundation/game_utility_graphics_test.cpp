/*
 * Checks the image, sprite, scaling and touch helpers through real engine objects. The texture
 * test encodes its own picture to PNG and sends those bytes through the in-memory decoder and then
 * the file loader, so each step relies on the one before it.
 */
#include "host/foundation/game_utility_graphics.h"
#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/input/input.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::GameUtilityGraphics;

TEST(UiRootScale, FitsWidthOnNarrowScreensAndHeightOnWideOnes) {
    // The expected scale is the smaller of width / 1080 and height / 1920. For 720x1290 that is
    // 0.667 against 0.672, so width decides; for 1440x1920 it is 1.33 against 1, so height
    // decides.
    const struct {
        float width, height, scale;
    } cases[] = {{1080, 2340, 1.0f}, {1440, 1920, 1.0f}, {720, 1290, 720.0f / 1080}, {2160, 3840, 2.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GameUtilityGraphics::MatchScale(c.width, c.height, {1080, 1920}), c.scale)
            << c.width << "x" << c.height;
}

TEST(TextureHelpers, DecodeIntoATextureTakesTheImageSizeAndBadBytesAreRefused) {
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    testing_support::TempFolder folder;
    auto* source = engine::ObjectTable::Create<engine::Texture2D>("src", 3, 2);
    source->SetPixel(2, 1, {255, 0, 0, 255});
    const auto png = GameUtilityGraphics::Texture2DEncodeToPNG(source);
    ASSERT_TRUE(png);
    // Starts at 1x1 so that a width of 3 afterwards can only come from the decoded image.
    auto* target = engine::ObjectTable::Create<engine::Texture2D>("dst", 1, 1);
    EXPECT_TRUE(GameUtilityGraphics::LoadTexture2DImage(target, png, false));
    EXPECT_EQ(target->Width(), 3);
    EXPECT_EQ(target->GetPixel(2, 1).r, 255);
    EXPECT_FALSE(GameUtilityGraphics::LoadTexture2DImage(target, base::ToBytes("not an image"), false));
    // A refused decode must leave the earlier picture in place.
    EXPECT_EQ(target->Width(), 3);
    EXPECT_FALSE(GameUtilityGraphics::LoadTexture2DImage(nullptr, png, false));

    base::WriteFileAtomically(folder / "logo.png", *png);
    auto* sprite = GameUtilityGraphics::LoadImageByPath((folder / "logo.png").string(), 16, 16);
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the image's own 3 pixels, not the 16 passed in.
    EXPECT_EQ(sprite->TextureRect().width, 3);
    EXPECT_EQ(GameUtilityGraphics::LoadImageByPath((folder / "missing.png").string(), 16, 16), nullptr);
    base::WriteFileAtomically(folder / "broken.png", std::string_view("garbage"));
    EXPECT_EQ(GameUtilityGraphics::LoadImageByPath((folder / "broken.png").string(), 16, 16), nullptr);
}

TEST(TouchState, OnlyASingleBeginningOrEndingTouchCounts) {
    auto& input = engine::Input::Current();
    base::Vector3 pos{9, 9, 9};
    input.BeginFrame();
    input.TouchDown(1, {10, 20});
    EXPECT_EQ(GameUtilityGraphics::GetTouchState(pos), 1);
    EXPECT_EQ(pos.y, 20);
    input.TouchDown(2, {30, 40});
    EXPECT_EQ(GameUtilityGraphics::GetTouchState(pos), -1);
    // The first call stored x = 10, so 0 shows that a rejected state also clears the position.
    EXPECT_EQ(pos.x, 0);
}
