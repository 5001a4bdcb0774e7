#include "host/net/token_tool.h"
#include "host/platform/platform_manager.h"
#include "host/platform/services/adjust_sdk.h"
#include "host/platform/services/firebase_analytics_sdk.h"
#include "host/platform/services/thinking_sdk.h"
#include "host/platform/services/thinking_token_key.h"
#include "host/platform/services/tiktok_business_sdk.h"
#include "services/service_fixture.h"

#include <gtest/gtest.h>

using host::ThinkingSdk;
using testing_support::ServiceFixture;

namespace {

struct Analytics : ServiceFixture, ::testing::Test {
    explicit Analytics(base::Json behaviours = base::Json::object())
        : ServiceFixture(std::move(behaviours)) {}

    ThinkingSdk& Sdk() { return *ThinkingSdk::Instance(); }
    base::Json LastProperties(const std::string& event) const {
        const auto records = Records("analytics", event);
        return records.empty() ? base::Json() : records.back()["properties"];
    }
};

struct FailingAppAnalytics : Analytics {
    FailingAppAnalytics() : Analytics({{"appAnalytics", "fail"}}) {}
};

}  // namespace

// Guards against the log super properties being skipped for an empty map, not outliving their
// event, or "res_version" reading anything but the stored hot code.
TEST_F(Analytics, LogEventsSetSuperPropertiesThatLaterEventsCarry) {
    host::PlatformManager::HotCode = 0;  // none stored
    Sdk().PostLogEvent("client_log", base::Json::object(), host::ThinkingTokenKey::Normal);
    const auto logged = LastProperties("client_log");
    EXPECT_EQ(logged["is_vpn"], false);
    EXPECT_EQ(logged["res_version"], "0");
    EXPECT_EQ(logged["token"], host::TokenTool::GetToken("normal"));

    Sdk().PostEvent("shop_open", base::Json{{"tab", "gems"}});
    EXPECT_EQ(
        LastProperties("shop_open"),
        (base::Json{{"is_vpn", false}, {"res_version", "0"}, {"token", logged["token"]}, {"tab", "gems"}}));
}

// Guards against an absent or empty map being sent as a property, or a buffer that is cleared by
// posting it.
TEST_F(Analytics, EventsWithoutPropertiesAndTheBuffer) {
    Sdk().PostEvent("a", std::nullopt);
    Sdk().PostEvent("b", base::Json::object());
    EXPECT_EQ(LastProperties("a"), base::Json::object());
    EXPECT_EQ(LastProperties("b"), base::Json::object());

    EXPECT_THROW(Sdk().AddObjectBufferProps("hero", {{"level", 3}}), base::Error);
    Sdk().SetBufferProps(base::Json::object());
    Sdk().AddObjectBufferProps("hero", {{"level", 3}});
    Sdk().AddObjectArrayBufferProps("items", {{{"id", 1}}, {{"id", 2}}});
    Sdk().PostBufferPropsEvent("bag");
    Sdk().PostBufferPropsEvent("bag");
    const auto bags = Records("analytics", "bag");
    ASSERT_EQ(bags.size(), 2u);
    EXPECT_EQ(bags[1]["properties"]["items"][1]["id"], 2);
    EXPECT_EQ(bags[1]["properties"]["hero"]["level"], 3);
}

// Guards against a second login replacing the first account.
TEST_F(Analytics, OnlyTheFirstLoginCounts) {
    Sdk().Login("1001");
    Sdk().Login("2002");
    EXPECT_EQ(Sdk().GetAccountId(), "1001");
    const auto logins = Records("analytics", "login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["accountId"], "1001");
}

// Guards against the attribution start losing its parameters or leaking its app token, an absent
// event map breaking the event, and the deep link or advertising id not reaching the component.
TEST_F(Analytics, AttributionStartsWithItsParametersAndTakesTheDeepLinkAndAdvertisingId) {
    auto* object = engine::SceneObject::Create(host::AdjustSdk::ObjectName);
    auto& adjust = object->AddComponent<host::AdjustSdk>();
    const auto parameters = Records("attribution", "globalCallbackParameter");
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0]["value"], Sdk().GetDistinctId());
    EXPECT_TRUE(parameters[1]["value"].get<std::string>().ends_with(":OV"));
    EXPECT_EQ(Records("attribution", "start").at(0)["appToken"], sdk::Digest("k3x9q2m7w1zb"));

    EXPECT_FALSE(adjust.GetGoogleAdid());
    Settle();
    EXPECT_EQ(adjust.deepLink, "reel://invite/42");
    ASSERT_TRUE(adjust.GetGoogleAdid());
    EXPECT_EQ(adjust.GetGoogleAdid()->size(), 36u);

    adjust.SendEvent("abc123", std::nullopt);
    adjust.SendEvent("def456", std::map<std::string, std::string>{{"level", "7"}});
    const auto events = Records("attribution", "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["callbackParameters"], base::Json::array());
    EXPECT_EQ(events[1]["callbackParameters"], base::Json::array({base::Json::array({"level", "7"})}));
}

// Guards against absent content fields being sent as empty texts, a content event without its one
// item, and the Android build getting ids of its own.
TEST_F(Analytics, VideoNetworkContentEventsCarryOneItem) {
    auto& network = host::TiktokBusinessSdk::Instance();
    const auto start = Records("video", "initialise").at(0);
    EXPECT_EQ(start["androidAppId"], "");
    EXPECT_EQ(start["androidNetworkAppId"], "");
    EXPECT_EQ(start["adNetworkAttribution"], false);

    network.SendContentsEvent("Purchase", "order-1", std::nullopt, "gem_pack", 2, 4.99, std::nullopt,
                              std::nullopt, std::nullopt);
    const auto event = Records("video", "content").at(0);
    EXPECT_TRUE(event["contentType"].is_null());
    EXPECT_TRUE(event["description"].is_null());
    EXPECT_EQ(event["contents"],
              (base::Json::array({{{"price", 4.99}, {"quantity", 1}, {"name", nullptr}}})));
}

// Guards against the instance id being stored from a failed request, or not at all.
TEST_F(Analytics, TheAppInstanceIdIsStoredForThePlatformManager) {
    auto& sdk = host::FirebaseAnalyticsSDK::Instance();
    standIns.Context().Drain();
    const auto id = host::PlatformManager::FirebaseAnalyticsInstanceId.Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(sdk.GetAnalyticsInstanceId().get(), id);
}

TEST_F(FailingAppAnalytics, AFailedRequestLeavesTheIdAsItWas) {
    host::PlatformManager::FirebaseAnalyticsInstanceId.Set("earlier");
    const auto result = host::FirebaseAnalyticsSDK::Instance().GetAnalyticsInstanceId();
    EXPECT_THROW(result.get(), base::Error);
    EXPECT_EQ(host::PlatformManager::FirebaseAnalyticsInstanceId.Get(), "earlier");
}
