#include "base/log.h"
#include "engine/device/platform.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "host/platform/platform_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::PlatformManager;

namespace {

struct PlatformVersion : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        host::BuildManager::GetInstance();
    }
    void TearDown() override { engine::Platform::Install(nullptr); }
};

std::string VersionFile(const std::string& version, bool force) {
    return R"({"Version": ")" + version + R"(", "ForceUpdate": )" + (force ? "true" : "false") +
           R"(, "Host": "https://cdn.example/ovslot/"})";
}

}  // namespace

// Guards the settled choice: a version file that is not JSON, or whose version is not four
// integers, is refused and changes nothing.
TEST_F(PlatformVersion, InitializeRefusesFilesThatAreNotAVersion) {
    ASSERT_TRUE(PlatformManager::Initialize(VersionFile("1.0.84.12", true)));
    const std::string refused[] = {"",
                                   "null",
                                   "not json",
                                   "[1, 2]",
                                   VersionFile("1.0.84", true),
                                   VersionFile("1.0.x.12", true),
                                   VersionFile("1.0.84.12.3", true),
                                   VersionFile("1.0.-84.12", true),
                                   R"({"Version": 1})"};
    for (const auto& text : refused) EXPECT_FALSE(PlatformManager::Initialize(text)) << text;
    EXPECT_EQ(PlatformManager::HotVersion, "1.0.84.12");
    EXPECT_EQ(PlatformManager::GetServerRoot(), "https://cdn.example/ovslot/Android/1.0.84.12/");
    EXPECT_EQ(PlatformManager::GetServerVersionConfigFile(),
              "https://content.example/ovslot/VersionConfig_GP83.json");
}

// Guards the wording of the refusal: a version file with no record in it (nothing at all, or the
// JSON literal null) says so, and text that is not a version file says that instead.
TEST_F(PlatformVersion, AnEmptyVersionFileIsReportedAsNoRecord) {
    std::vector<std::string> lines;
    const int sink =
        base::log::AddSink([&](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const std::pair<std::string, std::string> cases[] = {
        {"", "Platform Initialize HotConfig is null! ConfigString: "},
        {" \n", "Platform Initialize HotConfig is null!"},
        {"null", "Platform Initialize HotConfig is null! ConfigString: null"},
        {"{", "Platform Initialize HotConfig is unreadable! ConfigString: {"},
    };
    for (const auto& [text, line] : cases) {
        lines.clear();
        EXPECT_FALSE(PlatformManager::Initialize(text));
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(line), std::string::npos) << lines[0];
    }
    base::log::RemoveSink(sink);
}

// Guards the force test: only a force part above the build's force version with the flag set.
TEST_F(PlatformVersion, ForceUpdateOnlyAboveTheBuildsForceVersion) {
    const std::tuple<std::string, bool, bool> cases[] = {
        {"1.0.84.12", true, true}, {"1.0.84.12", false, false}, {"1.0.83.12", true, false}};
    for (const auto& [version, flag, expected] : cases) {
        ASSERT_TRUE(PlatformManager::Initialize(VersionFile(version, flag)));
        EXPECT_EQ(PlatformManager::CheckForceUpdate(), expected) << version << flag;
    }
    PlatformManager::ForceCode = 0;
    EXPECT_TRUE(PlatformManager::CheckForceUpdateDone());
    ASSERT_TRUE(PlatformManager::Initialize(VersionFile("1.0.84.12", false)));
    PlatformManager::SaveForceCode();
    PlatformManager::SaveHotCode();
    EXPECT_EQ(PlatformManager::GetForceCode(), 84);
    EXPECT_EQ(host::DataUtils::ReadInt("ForceCode"), 84);
    EXPECT_EQ(host::DataUtils::ReadInt("HotCode"), 12);
    EXPECT_FALSE(PlatformManager::CheckForceUpdateDone());
}
