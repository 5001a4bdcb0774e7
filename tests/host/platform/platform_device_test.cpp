#include "base/log.h"
#include "engine/device/java.h"
#include "engine/device/platform.h"
#include "host/platform/android_util.h"
#include "host/platform/plat_info.h"
#include "host/platform/platform_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <string>
#include <vector>

using host::PlatformManager;

namespace {

struct PlatformDevice : ::testing::Test {
    testing_support::TempFolder folder;
    std::unique_ptr<engine::Platform> platform;
    std::mutex linesLock;
    std::vector<std::string> lines;
    int sink = 0;

    void SetUp() override {
        sink = base::log::AddSink([this](base::LogLevel, std::string_view line) {
            const std::lock_guard guard(linesLock);
            lines.emplace_back(line);
        });
        Use(engine::DeviceProfile{});
    }
    void TearDown() override {
        engine::Platform::Install(nullptr);
        base::log::RemoveSink(sink);
    }
    void Use(const engine::DeviceProfile& profile) {
        engine::Platform::Install(nullptr);
        platform = std::make_unique<engine::Platform>(profile, engine::AppPaths{.appData = folder.Path()});
        engine::Platform::Install(platform.get());
    }
    bool Logged(std::string_view part) {
        const std::lock_guard guard(linesLock);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(PlatformDevice, QualityLevelFollowsTheMemorySize) {
    for (const auto& [memory, level] :
         {std::pair{1024, 0}, {3072, 0}, {3073, 1}, {8192, 1}, {8193, 3}, {16384, 3}}) {
        EXPECT_EQ(PlatformManager::QualityLevelFor(memory), level) << memory;
        engine::DeviceProfile profile;
        profile.memoryMb = memory;
        Use(profile);
        PlatformManager manager;
        manager.SetGameQualitySetting();
        EXPECT_EQ(PlatformManager::QualityLevel, level);
        EXPECT_EQ(platform->qualityLevel, level);
    }
}

TEST_F(PlatformDevice, PhoneTypeFollowsTheScreenDiagonal) {
    struct Case {
        int width, height;
        float dpi;
        engine::RuntimePlatform on;
        const char* type;
    };
    for (const auto& c : {Case{1080, 2340, 400, engine::RuntimePlatform::Android, "Phone"},
                          Case{1600, 2560, 320, engine::RuntimePlatform::Android, "Pad"},
                          Case{1600, 2560, 320, engine::RuntimePlatform::IPhonePlayer, "Simmulator"},
                          Case{1080, 2340, 400, engine::RuntimePlatform::LinuxPlayer, "Simmulator"}}) {
        engine::DeviceProfile profile;
        profile.screenWidth = c.width;
        profile.screenHeight = c.height;
        profile.dpi = c.dpi;
        profile.platform = c.on;
        Use(profile);
        EXPECT_EQ(PlatformManager::GetPhoneType(), c.type) << c.width << "x" << c.height;
    }
}

TEST_F(PlatformDevice, FrameRateAverageIsInstantForFiveSecondsThenMovesEveryFiveSeconds) {
    PlatformManager::FpsAvgFrameUpdate = 0;
    PlatformManager::FpsAvgUpdateDeltaTime = 0;
    double gameTime = 0;
    for (int i = 0; i < 100; ++i) {  // 30 frames a second for 3.3 s
        gameTime += 1.0 / 30;
        PlatformManager::MeasureFrame(1.0f / 30, gameTime);
        EXPECT_FLOAT_EQ(PlatformManager::FpsAvgValue, PlatformManager::FpsValue);
    }
    // From then on at 60 a second: the average holds between windows.
    std::vector<float> averages;
    for (int i = 0; i < 60 * 12; ++i) {
        gameTime += 1.0 / 60;
        PlatformManager::MeasureFrame(1.0f / 60, gameTime);
        if (averages.empty() || averages.back() != PlatformManager::FpsAvgValue)
            averages.push_back(PlatformManager::FpsAvgValue);
    }
    EXPECT_NEAR(PlatformManager::FpsValue, 60, 0.01);
    // Instant values until 5 s, the first window's average (mixed rates), then a pure 60.
    ASSERT_GE(averages.size(), 2u);
    EXPECT_LE(averages.size(), 4u);
    EXPECT_NEAR(averages.back(), 60, 0.5);
}

TEST_F(PlatformDevice, StartReadsTheDeviceOnAndroidAndDefaultsElsewhere) {
    PlatformManager manager;
    manager.OnStart();
    EXPECT_EQ(PlatformManager::PhoneType, "Phone");
    EXPECT_EQ(PlatformManager::VersionCode, 83);
    EXPECT_EQ(PlatformManager::NetType, "WIFI");
    EXPECT_EQ(PlatformManager::DeviceMemory, "4096");
    EXPECT_FALSE(PlatformManager::Adid.empty());
    EXPECT_TRUE(std::regex_match(PlatformManager::Ip, std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
        << PlatformManager::Ip;
    EXPECT_EQ(PlatformManager::DeviceType(), host::NetDeviceType::ANDROID);
    EXPECT_TRUE(Logged("Check Device Param Adid-----------------------:"));
    EXPECT_TRUE(Logged("Check Device Param UseVpn-----------------------:False"));
    EXPECT_TRUE(Logged("Check Device Param UserLoginUdid: "));
    EXPECT_TRUE(Logged("PlatformManager persistentDataPath: "));

    engine::DeviceProfile linux;
    linux.platform = engine::RuntimePlatform::LinuxPlayer;
    Use(linux);
    manager.OnStart();
    EXPECT_EQ(PlatformManager::AndroidID, "");
    EXPECT_EQ(PlatformManager::VersionCode, 1);
    EXPECT_EQ(PlatformManager::VersionName, platform->appVersion);
    EXPECT_EQ(PlatformManager::MobileOperatorCode, "");
    EXPECT_EQ(PlatformManager::GetAndroidApiLevel(), -1);
    // No platform test: the class lookup fails, is logged and answers false.
    EXPECT_FALSE(PlatformManager::CheckAppInstalled(platform->identifier));
    EXPECT_TRUE(Logged("CheckAppInstalledError: "));
}

TEST_F(PlatformDevice, PlatInfoListsItsFieldsByName) {
    auto info = host::PlatInfo::Create();
    EXPECT_EQ(info->DeviceType, host::NetDeviceType::UNKNOWN);
    EXPECT_FALSE(info->DeviceId.has_value());
    info->PlatType = host::NetPlatType::GOOGLE;
    info->AF_Email = "player@example.com";
    info->AF_Channel = "web";
    const auto text = info->ToString();
    EXPECT_EQ(
        text.rfind("Platform Info: \nDeviceType = UNKNOWN\nDeviceId = \nDeviceIdfa = \nPlatType = GOOGLE\n",
                   0),
        0u)
        << text;
    EXPECT_NE(text.find("\nAF_IsFirstLaunch = False\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\nAF_Ad = \nAF_Channel = web"));
    EXPECT_EQ(text.find("player@example.com"), std::string::npos);
}

TEST_F(PlatformDevice, KeyboardHeightIsZeroWithoutAKeyboard) {
    EXPECT_EQ(host::AndroidUtil::AndroidGetKeyboardHeight(), 0);
    EXPECT_EQ(host::AndroidUtil::GetKeyBoardHeight(true), 0);
    engine::DeviceProfile linux;
    linux.platform = engine::RuntimePlatform::LinuxPlayer;
    Use(linux);
    EXPECT_THROW(host::AndroidUtil::GetKeyBoardHeight(false), engine::JavaError);
}
