/*
 * Loads a system font by way of an asset bundle and by way of the resources folder, and checks
 * that both give a working Font. Asking for the wrong type, a missing path or damaged bytes must
 * give null rather than throw. The bundle is built in memory, while the resources folder is a
 * temporary one served by an installed Platform.
 */
#include "base/files.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "support/temp_folder.h"
#include "system_font.h"

#include <gtest/gtest.h>

using namespace engine;

// Guards against font files in content arriving as raw text assets, or damaged ones as fonts.
TEST(FontAsset, LoadsFromBundlesAndBuiltInResources) {
    ManualClock clock;
    Runtime runtime(clock);
    const auto fontBytes = base::ReadFileBytes(text_testing::SystemFontPath);
    BundleWriter writer;
    writer.Add("assets/hotres/fonts/title.ttc", fontBytes);
    // The damaged entry does not stop the bundle from loading; it shows only when that asset is
    // asked for.
    writer.Add("assets/hotres/fonts/broken.ttf", base::ToBytes("not a font"));
    auto* bundle = AssetBundle::LoadFromMemory(writer.Finish(), "fonts");
    ASSERT_NE(bundle, nullptr);
    // The letter case differs from the path that was added, so the lookup has to ignore case.
    auto* font = bundle->LoadAsset<Font>("Assets/HotRes/Fonts/Title.ttc");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "title");
    // A glyph with real width shows that the font can draw, not merely that an object was made.
    EXPECT_GT(font->GetGlyph(U'字', {24, false, 0}).width, 0);
    // The second load must return the same object, not another font from the same bytes.
    EXPECT_EQ(bundle->LoadAsset<Font>("assets/hotres/fonts/title.ttc"), font);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("assets/hotres/fonts/title.ttc"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Font>("assets/hotres/fonts/broken.ttf"), nullptr);

    testing_support::TempFolder folder;
    Platform platform(DeviceProfile{}, AppPaths{.builtin = folder.Path(), .appData = folder.Path()});
    Platform::Install(&platform);
    std::filesystem::create_directories(folder / "Resources/Fonts");
    // A link is enough, since loading just reads through it, and it avoids copying a large font
    // file.
    std::filesystem::create_symlink(text_testing::SystemFontPath, folder / "Resources/Fonts/Body.ttc");
    auto* body = Resources::Load<Font>("Fonts/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->FamilyName(), font->FamilyName());
    // Asked for as a plain Object, the file must still come back as a Font, so its kind is settled
    // by the file and not by the caller.
    EXPECT_NE(ObjectCast<Font>(Resources::Load<Object>("Fonts/Body")), nullptr);
    EXPECT_EQ(Resources::Load<Font>("Fonts/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Fonts/Body"), nullptr);
    // Taken out while the platform and its folder still exist, because both are locals of this
    // test.
    Platform::Install(nullptr);
}
