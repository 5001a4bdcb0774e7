#include "host/platform/sdk_manager.h"
#include "app_start_fixture.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "host/platform/services/advertisement_sdk.h"
#include "host/platform/services/google_sdk.h"

#include <gtest/gtest.h>

using host::SdkManager;

namespace {

struct ServiceStartUp : testing_support::AppStart {
    /// The funnel steps recorded so far, in order.
    std::vector<int> Steps() const {
        std::vector<int> steps;
        for (const auto& record : services->Records())
            if (record["service"] == "analytics" && record["event"] == "game_load")
                steps.push_back(record["properties"]["load_id"].get<int>());
        return steps;
    }
    bool Over() const {
        const auto* manager = SdkManager::Instance();
        return manager && manager->IsSystemPopCorOver();
    }
    /// Frames with the services' answers given time to arrive.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

}  // namespace

TEST_F(ServiceStartUp, ReadyServicesReportEveryStageInOrder) {
    Start();
    ASSERT_NE(SdkManager::Instance(), nullptr);
    EXPECT_FALSE(Over());
    ASSERT_TRUE(FramesUntil([&] { return Over(); }));
    // The loading flow's own first step follows once the sequence has released it.
    ASSERT_TRUE(FramesUntil([&] { return Steps().size() >= 7; }));
    EXPECT_EQ(Steps(), (std::vector<int>{-1, -2, -3, -4, -5, -6, 1}));
    EXPECT_TRUE(Logged("SdkManager HandleSystemPopLogic end"));
    EXPECT_EQ(host::AdvertisementSdk::Instance().InitStatus, 1);
    EXPECT_EQ(host::GoogleSdk::Instance().InitStatus, 1);
}

TEST_F(ServiceStartUp, SilentAdsTimeOutAndTheSequenceGoesOn) {
    Start(engine::RuntimePlatform::Android, base::Json{{"ads", "silent"}});
    ASSERT_TRUE(FramesUntil([&] { return Steps().size() == 4; }));
    // The ad wrapper gives up after 15 s of game time (a frame counts at most a third of a second).
    const auto seconds = [&](double span) {
        for (double passed = 0; passed < span; passed += 0.25) {
            clock.Advance(0.25);
            runtime->Step();
        }
    };
    seconds(14);
    EXPECT_FALSE(Over());
    seconds(1.5);
    ASSERT_TRUE(FramesUntil([&] { return Over(); }));
    EXPECT_EQ(host::AdvertisementSdk::Instance().InitStatus, -1);
    const auto steps = Steps();
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 6), (std::vector<int>{-1, -2, -3, -4, -5, -6}));
}

TEST_F(ServiceStartUp, FailingOnlineServicesAreReportedAndTheStoreSaysSo) {
    Start(engine::RuntimePlatform::Android, base::Json{{"online", "fail"}});
    ASSERT_TRUE(FramesUntil([&] { return Over(); }));
    EXPECT_EQ(host::GoogleSdk::Instance().InitStatus, -1);
    bool reported = false;
    for (const auto& record : services->Records())
        reported = reported || (record["event"] == "client_log" &&
                                record["properties"].dump().find("VelloServices") != std::string::npos);
    EXPECT_TRUE(reported);
}

TEST_F(ServiceStartUp, DestroyingTheRootDuringAWaitEndsTheSequence) {
    Start(engine::RuntimePlatform::Android, base::Json{{"login", "silent"}});
    ASSERT_TRUE(FramesUntil([&] { return Steps().size() == 2; }));
    runtime->DestroyNow(engine::SceneObject::Find("GameRunTimeModule"));
    EXPECT_EQ(SdkManager::Instance(), nullptr);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Steps(), (std::vector<int>{-1, -2}));
    EXPECT_FALSE(host::GoogleSdk::Instance().enterGameFlag);
}

TEST_F(ServiceStartUp, NativeMessagesReachTheAdWrapperOrAreOnlyLogged) {
    Start();
    auto& manager = *SdkManager::Instance();
    manager.GetNativeMessage(R"({"Platform":"Android","Type":"ClosePrivacy"})");
    EXPECT_TRUE(Logged("AdvertisementSdk.OnShowPrivacyOptionsCb."));
    manager.GetNativeMessage(R"({"Platform":"Android","Type":"PrivacyRequired"})");
    EXPECT_TRUE(Logged("AdvertisementSdk.SetConsent. But Do Nothing."));
    manager.GetNativeMessage(R"({"Platform":"Android","Type":"Other","Param":"x"})");
    EXPECT_TRUE(Logged("Platform: Android , Type:Other , Param : x"));
    manager.GetNativeMessage("not json {");
    EXPECT_TRUE(Logged("GetNativeMessage Error: "));
    EXPECT_TRUE(Logged("Platform:  , Type: , Param : "));
}
