// Texture and sprite assets: codecs both ways, refusal of bad input, loading from bundles and files.
#include "base/files.h"
#include "base/log.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_assets.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Color32;
using engine::Texture2D;

// Stands up what the texture tests need and collects logged errors. The sink captures this
// object's address, so an Engine must stay where it was built.
struct Engine {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    std::vector<std::string> errors;
    // Declared after errors, which it writes to, so the vector exists before the first line can
    // arrive.
    int sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    Engine() { engine::RegisterTextureAssets(); }
    // Runs before the members are destroyed, so no error can reach a vector that is gone.
    ~Engine() { base::log::RemoveSink(sink); }
};

// A gradient with varied alpha, so that a codec that drops alpha, swaps channels or flips rows shows.
Texture2D& Gradient(int width, int height) {
    // Needs a live Engine, since the texture is created in the object table; callers don't delete
    // it. Both sides must be at least 2, because the steps divide by side − 1. At 37 × 21 the
    // corner (36, 20) is {255, 255, 90, 155}: red grows to the right, green upwards, and alpha
    // falls from 255 to 155.
    auto* texture = engine::ObjectTable::Create<Texture2D>("gradient", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y,
                              {std::uint8_t(x * 255 / (width - 1)), std::uint8_t(y * 255 / (height - 1)), 90,
                               std::uint8_t(255 - y * 100 / (height - 1))});
    return *texture;
}

TEST(Texture, PngRoundTripIsExactAndKeepsTheBottomRowAtZero) {
    Engine engine;
    // Unequal, odd sides make swapped dimensions or a wrong row length show.
    auto& source = Gradient(37, 21);
    auto* decoded = Texture2D::Decode("again", source.EncodeToPng());
    ASSERT_NE(decoded, nullptr);
    // The sizes are asserted first because GetPixel throws outside the image.
    ASSERT_EQ(decoded->Width(), 37);
    ASSERT_EQ(decoded->Height(), 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(decoded->GetPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
}

TEST(Texture, JpegRoundTripIsCloseAndOpaque) {
    Engine engine;
    auto& source = Gradient(64, 48);
    auto* decoded = Texture2D::Decode("again", source.EncodeToJpg(95));
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->Width(), 64);
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto a = source.GetPixel(x, y), b = decoded->GetPixel(x, y);
            // Keeps the largest difference over all three colours and compares it once at the end,
            // as a lossy codec can't match exactly. Alpha stays out of it: JPEG has none, so it
            // must read 255 even where the source had 155.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            ASSERT_EQ(b.a, 255);
        }
    EXPECT_LE(worst, 12);
}

// Guards against decoding what the engine should refuse: each case must give nullptr and an error.
TEST(Texture, RefusesBadAndHugeImagesWithAnError) {
    Engine engine;
    auto png = Gradient(4, 4).EncodeToPng();
    auto truncated = png;
    truncated.resize(png.size() / 2);
    auto huge = png;  // IHDR claims 100000 × 100000: refused before any decoding
    // In a PNG the width follows an 8-byte signature and the first chunk's length and type, so it
    // starts at byte 16, and the height at byte 20, both big-endian. 0x000186A0 is 100000.
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    auto wideAndLong = png;  // 8000 × 8000 is within a side but over 64 MiB
    // 0x1F40 is 8000; the upper two bytes of each side are already zero in a 4 × 4 image. At four
    // bytes a pixel this makes 256,000,000 bytes, against a limit of 67,108,864.
    wideAndLong[18] = 0x1F, wideAndLong[19] = 0x40, wideAndLong[22] = 0x1F, wideAndLong[23] = 0x40;
    auto jpeg = Gradient(8, 8).EncodeToJpg();
    auto hugeJpeg = jpeg;
    // Starts after the two-byte start marker and looks for FF C0, the baseline frame header. After
    // the marker come two bytes of length and one of precision, so height and width are at i + 5
    // to i + 8, and both become 65535. The loop bound keeps those writes inside the data.
    for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            hugeJpeg[i + 5] = hugeJpeg[i + 6] = hugeJpeg[i + 7] = hugeJpeg[i + 8] = 0xFF;
            break;
        }
    const std::pair<const char*, base::Bytes> cases[] = {
        {"empty", {}},
        {"text", base::ToBytes("not an image at all")},
        {"truncated png", truncated},
        {"huge png", huge},
        {"over the byte limit", wideAndLong},
        {"huge jpeg", hugeJpeg},
        {"jpeg without a frame", {0xFF, 0xD8, 0xFF, 0xD9}},
    };
    for (const auto& [what, bytes] : cases) {
        // Cleared for each case so that the count below means exactly one error for this image.
        engine.errors.clear();
        EXPECT_EQ(Texture2D::Decode(what, bytes), nullptr) << what;
        ASSERT_EQ(engine.errors.size(), 1u) << what;
        // The message must contain the name given to Decode, so a log reader can tell which image
        // failed.
        EXPECT_NE(engine.errors[0].find(what), std::string::npos) << engine.errors[0];
    }
    // One side alone can be too long: 9000 × 1 is small in bytes and still refused.
    EXPECT_THROW(Texture2D("big", 9000, 1), base::ArgumentError);
    // Column 2 is one past the end of a 2 × 2 texture, and three colours are one short of its
    // four.
    EXPECT_THROW(Gradient(2, 2).GetPixel(2, 0), base::ArgumentError);
    EXPECT_THROW(Gradient(2, 2).SetPixels(std::vector<Color32>(3)), base::ArgumentError);
}

TEST(Texture, BundlesAndResourcesLoadImagesAsTexturesAndSprites) {
    Engine engine;
    testing_support::TempFolder folder;
    const auto png = Gradient(8, 4).EncodeToPng();
    engine::BundleWriter writer;
    writer.Add("ui/icon.png", png);
    writer.Add("ui/photo.jpg", Gradient(8, 8).EncodeToJpg());
    auto* bundle = engine::AssetBundle::LoadFromMemory(writer.Finish(), "ui");
    ASSERT_NE(bundle, nullptr);
    // Added as ui/icon.png and found under another case, so names are matched without regard to
    // case.
    auto* texture = bundle->LoadAsset<Texture2D>("UI/Icon.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 8);
    // A second load gives the same object, not another decoded copy.
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("ui/icon.png"), texture);
    auto* sprite = bundle->LoadAsset<engine::Sprite>("ui/icon.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->TextureRect(), (engine::Rect{0, 0, 8, 4}));
    // The type asked for decides the result: the same entry also comes back as its undecoded
    // bytes.
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("ui/icon.png")->Bytes(), png);
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("ui/photo.jpg")->Height(), 8);

    engine::Platform platform({}, {.builtin = folder.Path()});
    // Install is given the address of a local, so it is taken back at the end, before the platform
    // goes out of scope.
    engine::Platform::Install(&platform);
    std::filesystem::create_directories(folder / "Resources/Icons");
    base::WriteFileAtomically(folder / "Resources/Icons/star.png", png);
    base::WriteFileAtomically(folder / "Resources/Icons/broken.png", base::ToBytes("garbage"));
    // Resources are named relative to the Resources folder and without an extension.
    auto* loaded = engine::Resources::Load<Texture2D>("Icons/star");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPixel(7, 3), texture->GetPixel(7, 3));
    EXPECT_NE(engine::Resources::Load<engine::Sprite>("Icons/star"), nullptr);
    EXPECT_EQ(engine::Resources::Load<Texture2D>("Icons/broken"), nullptr);
    EXPECT_FALSE(engine.errors.empty());
    engine::Platform::Install(nullptr);
}

TEST(Sprite, RefusesARectangleOrBorderOutsideItsTexture) {
    Engine engine;
    auto& texture = Gradient(16, 16);
    // 8 + 9 = 17 goes one pixel past the 16-pixel width. Below, the borders 10 and 10 on opposite
    // sides add up to 20, more than the rectangle's 16.
    EXPECT_THROW(engine::Sprite("s", texture, {8, 8, 9, 4}), base::ArgumentError);
    EXPECT_THROW(engine::Sprite("s", texture, {0, 0, 16, 16}, {}, 0), base::ArgumentError);
    EXPECT_THROW(engine::Sprite("s", texture, {0, 0, 16, 16}, {}, 100, {10, 0, 10, 0}), base::ArgumentError);
    const engine::Sprite sliced("s", texture, {4, 0, 8, 16}, {0.5f, 0.5f}, 100, {2, 2, 2, 2});
    EXPECT_TRUE(sliced.HasBorder());
    // The rectangle divided by the texture's size: 4/16, 0/16, 8/16 and 16/16.
    EXPECT_EQ(sliced.UvRect(), (engine::Rect{0.25f, 0, 0.5f, 1}));
}

}  // namespace
