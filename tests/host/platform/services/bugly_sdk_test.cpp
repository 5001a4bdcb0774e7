#include "host/platform/services/bugly_sdk.h"

#include "base/log.h"
#include "engine/device/system_info.h"
#include "host/foundation/build_manager.h"
#include "host/platform/platform_manager.h"
#include "host/platform/services/push_service_fixture.h"
#include "host/platform/services/service_user_id.h"

using host::BuglySdk;

namespace {

struct CrashReports : testing_support::ServiceFixture {};

}  // namespace

TEST_F(CrashReports, TakesTheAppIdOfThePlatformAndBuild) {
    struct Case {
        engine::RuntimePlatform platform;
        host::RuntimeMode mode;
        std::vector<std::string> appIds;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, host::RuntimeMode::Release, {"30a0b0c0d0"}},
        {engine::RuntimePlatform::Android, host::RuntimeMode::Debug, {"20a0b0c0d0"}},
        {engine::RuntimePlatform::IPhonePlayer, host::RuntimeMode::Release, {"10a0b0c0d0"}},
    };
    std::size_t seen = 0;
    for (const auto& [kind, mode, appIds] : cases) {
        platform.MutableProfile().platform = kind;
        host::BuildManager::RuntimeMode = mode;
        BuglySdk made;
        const auto inits = Records("crash", "init");
        std::vector<std::string> ids;
        for (auto i = seen; i < inits.size(); ++i) ids.push_back(inits[i]["appId"]);
        seen = inits.size();
        EXPECT_EQ(ids, appIds);
        EXPECT_EQ(Records("crash", "debug_mode").back()["enabled"], mode == host::RuntimeMode::Debug);
    }
}

// The crash reporter and customer support must name the same player.
TEST_F(CrashReports, ReportsErrorLinesWithTheDeviceDetailsAndTheSupportUserId) {
    const BuglySdk reporter;
    base::log::Info("an ordinary line");
    base::log::Error("the reels jammed");

    const auto reports = Records("crash", "report");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "the reels jammed");
    EXPECT_EQ(reports[0]["userId"], host::ServiceUserId());
    EXPECT_EQ(reports[0]["extras"]["ScreenSolution"], "1080x1920");
    EXPECT_EQ(reports[0]["extras"]["deviceUId"], host::PlatformManager::GetUserLoginUdid());
    EXPECT_EQ(reports[0]["extras"].size(), 13u);
}

// Guards against fixed texts in the reports: the extras come from the device and the renderer.
TEST_F(CrashReports, ExtrasDescribeTheDeviceAndTheRenderer) {
    engine::SetGraphicsDevice({.name = "llvmpipe (LLVM 15.0.6, 256 bits)",
                               .vendor = "Mesa",
                               .version = "OpenGL ES 3.2 Mesa 22.3.6",
                               .id = 7,
                               .vendorId = 4318,
                               .memoryMb = 2048});
    platform.MutableProfile().memoryMb = 3072;
    platform.MutableProfile().platform = engine::RuntimePlatform::LinuxPlayer;
    const auto extras = BuglySdk::MyLogCallbackExtrasHandler();
    const std::pair<const char*, std::string> cases[] = {
        {"gDName", "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"gDVdr", "Mesa"},
        {"gDVer", "OpenGL ES 3.2 Mesa 22.3.6"},
        {"gDId", "7"},
        {"gDVdrID", "4318"},
        {"graphicsMemorySize", "2048"},
        {"systemMemorySize", "3072"},
        {"deviceType", "Desktop"},
        {"deviceModel", engine::DeviceModel()},
        {"deviceName", engine::DeviceName()},
        {"VelloVersion", engine::EngineVersion},
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(extras.at(key), value) << key;
    EXPECT_FALSE(engine::DeviceName().empty());
}
