#include "host/platform/services/advertisement_sdk.h"

#include "sdk/ads.h"
#include "services/service_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::AdvertisementSdk;
using testing_support::ServiceFixture;

namespace {

/// The ad wrapper over the stand-ins, with every script callback noting what it got.
struct Ads : ServiceFixture, ::testing::Test {
    explicit Ads(base::Json behaviours = base::Json::object()) : ServiceFixture(std::move(behaviours)) {}
    ~Ads() override { AdvertisementSdk::Instance().Destroy(); }

    std::vector<std::string> seen;

    AdvertisementSdk& Sdk() { return AdvertisementSdk::Instance(); }
    AdvertisementSdk::Callback Note(const std::string& what) {
        return [this, what] { seen.push_back(what); };
    }
    AdvertisementSdk::FailedCallback NoteFailure(const std::string& set) {
        return [this, set](const std::string& kind, const std::string& message) {
            seen.push_back(set + " " + kind + " " + message.substr(0, 7));
        };
    }
    void RegisterAll() {
        Sdk().RegisterLuaCallBack(Note("loaded"), NoteFailure("rewarded"), Note("reward"), Note("closed"),
                                  Note("opened"));
        Sdk().RegisterLuaInterstitialCallBack(Note("interstitial loaded"), NoteFailure("interstitial"),
                                              Note("interstitial reward"), Note("interstitial closed"),
                                              Note("interstitial opened"));
    }
};

struct SilentAds : Ads {
    SilentAds() : Ads({{"ads", "silent"}}) {}
};
struct LateAds : Ads {
    LateAds() : Ads({{"ads", "late"}}) {}
};
struct FailingAds : Ads {
    FailingAds() : Ads({{"ads", "fail"}}) {}
};

}  // namespace

// Guards against a start that never settles (the start-up would wait for ever), a time-out that
// fires early, and a second start after the time-out that is skipped instead of trying again.
TEST_F(SilentAds, AStartThatNeverSettlesTimesOutAfterFifteenSecondsAndMayBeRetried) {
    Sdk().OnInitSDK();
    Pass(14.875);
    EXPECT_EQ(Sdk().InitStatus, 0);
    Pass(0.25);
    EXPECT_EQ(Sdk().InitStatus, -1);

    Sdk().OnInitSDK();
    EXPECT_EQ(Sdk().InitStatus, 0);
    EXPECT_EQ(Records("ads", "initialise").size(), 2u);
    Pass(15.25);
    EXPECT_EQ(Sdk().InitStatus, -1);
}

// Guards against a late initialisation being ignored once the time-out has fired, and against the
// units not being loaded by it.
TEST_F(LateAds, AnInitialisationAfterTheTimeOutStillCompletesTheStart) {
    Sdk().OnInitSDK();
    Pass(15.25);
    ASSERT_EQ(Sdk().InitStatus, -1);
    standIns.Context().Drain(std::chrono::milliseconds{400});
    EXPECT_EQ(Sdk().InitStatus, 1);
    Frame();
    EXPECT_EQ(Records("ads", "load").size(), 2u);
    EXPECT_EQ(Records("ads", "userId").at(0)["userId"], host::ThinkingSdk::Instance()->GetDistinctId());
}

// Guards against a start after success starting the service again.
TEST_F(Ads, AStartAfterSuccessReturnsAtOnce) {
    Sdk().OnInitSDK();
    Settle();
    ASSERT_TRUE(Sdk().isAdInitOK());
    Sdk().OnInitSDK();
    EXPECT_EQ(Records("ads", "initialise").size(), 1u);
}

// Guards against a show reaching the service (or setting the ad-playing flag) with nothing loaded,
// and a load failure reaching the scripts as anything but "LoadFailed".
TEST_F(FailingAds, ShowWithoutALoadedAdDoesNothingAndLoadFailuresReachTheScripts) {
    RegisterAll();
    Sdk().OnInitSDK();
    Settle();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"rewarded LoadFailed [code: ", "interstitial LoadFailed [code: "}));
    seen.clear();
    Sdk().ShowRewardVideo();
    Sdk().ShowInterstitialVideo();
    Settle();
    EXPECT_FALSE(Sdk().m_bIsAdPlaying);
    EXPECT_TRUE(Records("ads", "show").empty());
    EXPECT_TRUE(seen.empty());
}

// Guards against events reaching the scripts out of order or off the main thread, a show that
// leaves the ad in place, and a rewarded ad whose revenue is not reported for attribution.
TEST_F(Ads, AShownRewardedAdOpensRewardsClosesAndIsUsedUp) {
    RegisterAll();
    Sdk().OnInitSDK();
    Settle();
    ASSERT_TRUE(Sdk().isRewardedVideoAvailable());
    seen.clear();
    Sdk().ShowRewardVideo();
    EXPECT_TRUE(Sdk().m_bIsAdPlaying);
    EXPECT_FALSE(Sdk().isRewardedVideoAvailable());
    standIns.Context().Drain();
    EXPECT_TRUE(seen.empty());  // handed over, not yet run
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "reward", "closed"}));
    const auto revenue = Records("attribution", "adRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_EQ(revenue[0]["adUnit"], AdvertisementSdk::RewardedAdUnitId());
}

// Guards against a display failure losing its kind or its "Error :" text, on either set.
TEST_F(Ads, ADisplayFailureReachesTheScriptsAsShowFailed) {
    RegisterAll();
    Sdk().OnInitSDK();
    Settle();
    seen.clear();
    auto& service = *standIns.Services().ads;
    service.Show(sdk::AdKind::Rewarded, "0000000000000000");
    service.Show(sdk::AdKind::Interstitial, "0000000000000000");
    Settle();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"rewarded ShowFailed Error :", "interstitial ShowFailed Error :"}));
}

// Guards against a queued event calling the callback that was registered when it was queued.
TEST_F(Ads, AQueuedEventReachesTheCallbackRegisteredWhenItRuns) {
    Sdk().OnInitSDK();
    Settle();
    Sdk().LoadRewardVideo();
    standIns.Context().Drain();  // the load is answered and its event queued
    RegisterAll();
    Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
}

// Guards against an interstitial load overwriting the rewarded ad's information.
TEST_F(Ads, AnInterstitialLoadLeavesTheRewardedAdInformation) {
    Sdk().OnInitSDK();
    Settle();
    const auto info = Sdk().GetLuaLoadSuccessAdInfo();
    EXPECT_NE(info.find(AdvertisementSdk::RewardedAdUnitId()), std::string::npos);
    Sdk().LoadInterstitialVideo();
    Settle();
    EXPECT_EQ(Sdk().GetLuaLoadSuccessAdInfo(), info);
}

// Guards against answers that arrive after the wrapper was destroyed reaching the new one's
// callbacks or state (an in-process restart).
TEST_F(Ads, AnswersForADestroyedWrapperGoNowhere) {
    RegisterAll();
    Sdk().OnInitSDK();
    Sdk().Destroy();
    RegisterAll();
    Settle();
    EXPECT_EQ(Sdk().InitStatus, 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Records("ads", "load").empty());
}
