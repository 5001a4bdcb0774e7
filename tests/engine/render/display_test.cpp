// The player's screen: headless drawing for screenshots, and the real player writing one.
#include "engine/render/display.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

base::Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Display, HeadlessDrawsOffscreenAndWritesTheLastFrameAsPng) {
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    testing_support::TempFolder folder;
    engine::Display display(
        runtime, {.screenWidth = 90, .screenHeight = 160, .headless = true, .drawWhenHeadless = true});
    if (!display.Draws()) GTEST_SKIP() << "no offscreen OpenGL ES 3 context on this machine";
    EXPECT_FALSE(display.HasWindow());
    clock.Advance(1.0 / 60);
    runtime.Step();
    ASSERT_TRUE(display.SaveScreenshot(folder / "shot.png"));
    auto* shot = engine::Texture2D::Decode("shot", ReadAll(folder / "shot.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 90);
    EXPECT_EQ(shot->Height(), 160);
    const auto expected = engine::Color32::From(engine::Camera{}.background);
    const auto seen = shot->GetPixel(45, 80);
    // The default camera's background fills an empty frame (to within GL's rounding).
    EXPECT_LE(std::abs(seen.r - expected.r) + std::abs(seen.g - expected.g) + std::abs(seen.b - expected.b),
              2);
}

TEST(Display, HeadlessWithoutScreenshotsDrawsNothingAndRefusesOne) {
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    testing_support::TempFolder folder;
    engine::Display display(runtime, {.headless = true});
    EXPECT_FALSE(display.Draws());
    runtime.Step();
    EXPECT_EQ(display.GetRenderer().Stats().drawCalls, 0);
    EXPECT_FALSE(display.SaveScreenshot(folder / "shot.png"));
}

// Runs the built player on the packed sample; guards the wiring of options, frames and screenshot.
TEST(Player, HeadlessRunWritesAScreenshotOfTheScreenSize) {
    testing_support::TempFolder folder;
    const auto pack =
        std::string(REELHOST_PACK) + " package " + REELHOST_SAMPLE + " " + (folder / "package").string();
    ASSERT_EQ(std::system((pack + " > /dev/null").c_str()), 0);
    const auto device = folder / "device.json";
    std::ofstream(device) << R"({"screen": [360, 640]})";
    // The player unloads the GL driver at its end, after which the driver's leftovers are leaks
    // of no nameable library; the player's own leaks are checked by the runs that draw nothing.
    const auto run = std::string("ASAN_OPTIONS=detect_leaks=0 ") + REELHOST_PLAYER + " --package " +
                     (folder / "package").string() + " --data " + (folder / "data").string() + " --device " +
                     device.string() + " --headless --seconds 0.5 --screenshot " +
                     (folder / "shot.png").string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    auto* shot = engine::Texture2D::Decode("shot", ReadAll(folder / "shot.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 360);
    EXPECT_EQ(shot->Height(), 640);
}

}  // namespace
