#include "base/error.h"
#include "base/files.h"
#include "engine/device/device_profile.h"
#include "engine/device/java.h"
#include "engine/device/platform.h"
#include "engine/device/preferences.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TempFolder;

TEST(Preferences, KeepsEachKindAcrossALoad) {
    TempFolder folder;
    {
        Preferences prefs(folder / "preferences.json");
        prefs.SetInt("count", -7);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("name", std::string("金币\0x", 8));
        prefs.Save();
    }
    Preferences prefs(folder / "preferences.json");
    EXPECT_EQ(prefs.GetInt("count"), -7);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.GetInt("whole", 5), 5);  // a float entry is not an integer
    EXPECT_EQ(prefs.GetString("name"), std::string("金币\0x", 8));
}

// A damaged file must be kept for inspection, not silently replaced by the next save; the whole
// entries before the damage still load.
TEST(Preferences, DamagedFileIsSetAsideNotOverwritten) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    base::WriteFileAtomically(file, std::string_view("{\"a\": 1,"));
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    prefs.SetInt("b", 2);
    prefs.Save();
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("preferences.json.damaged-")) {
            ++asides;
            EXPECT_EQ(base::ReadFileText(entry.path()), "{\"a\": 1,");
        }
    EXPECT_EQ(asides, 1);
}

TEST(DeviceProfile, BadFilesNameThemselves) {
    TempFolder folder;
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{\"platform\": \"Nokia\"}", "Nokia"},
        {"{\"screen\": [100]}", "screen"},
        {"{\"colour\": 1}", "colour"},
        {"{\"dpi\": 1e39}", "dpi"},
        {"[1, 2", "device.json"},
    };
    for (const auto& [text, mention] : cases) {
        base::WriteFileAtomically(folder / "device.json", text);
        try {
            DeviceProfile::FromFile(folder / "device.json");
            ADD_FAILURE() << text;
        } catch (const base::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("device.json"), std::string::npos) << e.what();
        }
    }
    base::WriteFileAtomically(folder / "device.json",
                              std::string_view(R"({"platform": "IPhonePlayer", "screen": [640, 1136]})"));
    const auto profile = DeviceProfile::FromFile(folder / "device.json");
    EXPECT_EQ(profile.platform, RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(profile.screenHeight, 1136);
}

TEST(Java, StandInAnswersOnAndroidOnly) {
    TempFolder folder;
    Platform platform(DeviceProfile{}, AppPaths{.appData = folder.Path()});
    Platform::Install(&platform);
    auto client = FindJavaClass("com.vello3d.player.PlatformClient");
    EXPECT_EQ(JavaAs<std::string>(client->Get("Language"), "Language"), "en");
    platform.GetPreferences().SetInt("x", 1);
    EXPECT_TRUE(JavaAs<bool>(client->Call("CommitSharedPreference", {}), "CommitSharedPreference"));
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json"));
    EXPECT_THROW(client->Get("NoSuchField"), JavaError);
    EXPECT_THROW(FindJavaClass("java.lang.Nothing"), JavaError);

    platform.MutableProfile().platform = RuntimePlatform::IPhonePlayer;
    EXPECT_THROW(FindJavaClass("com.vello3d.player.PlatformClient"), JavaError);
    Platform::Install(nullptr);
}
