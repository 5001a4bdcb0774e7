#include "engine/scene/scene_object.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/advertisement_sdk.h"
#include "host/platform/services/thinking_sdk.h"
#include "script_fixture.h"
#include "sdk/ads.h"
#include "support/service_stand_ins.h"

namespace {

struct ServiceScripts : testing_support::ScriptFixture {
    testing_support::ServiceStandIns standIns{
        base::Json::object(),
        {{"ads", {{"rewardedUnit", "3f9a6c21d0b47e58"}, {"interstitialUnit", "b81e04c7a29d53f6"}}}}};

    void SetUp() override {
        ScriptFixture::SetUp();
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
        engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::VelloMainThreadDispatcher>();
        engine::SceneObject::Create("ThinkingSdk")->AddComponent<host::ThinkingSdk>();
    }
    void TearDown() override {
        host::AdvertisementSdk::Instance().Destroy();
        ScriptFixture::TearDown();
    }
    void Settle() {
        for (int round = 0; round < 4; ++round) {
            standIns.Context().Drain();
            Frame();
        }
    }
};

}  // namespace

// Guards against the scripts' callbacks, the writable InitStatus or the ad-playing flag not being
// reachable, and a failure's two arguments arriving in the wrong order.
TEST_F(ServiceScripts, AdsCallBackIntoTheScripts) {
    Run("ads = Host.AdvertisementSdk.Instance; seen = {}\n"
        "local function note(what) return function() table.insert(seen, what) end end\n"
        "ads:RegisterLuaCallBack(note('loaded'), function(kind, text) table.insert(seen, kind) end,\n"
        "                        note('reward'), note('closed'), note('opened'))\n"
        "ads:OnInitSDK()");
    Settle();
    Run("ads:ShowRewardVideo()");
    Settle();
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "loaded,opened,reward,closed");
    EXPECT_EQ(Run("return tostring(ads.InitStatus) .. ' ' .. tostring(ads:isAdPlaying())"), "1 true");
    standIns.Services().ads->Show(sdk::AdKind::Rewarded, "nothing-loaded");
    Settle();
    EXPECT_EQ(Run("ads.InitStatus = -1; return seen[#seen] .. ' ' .. ads.InitStatus"), "ShowFailed -1");
}

// Guards against script tables not arriving as event properties, and the token keys' texts.
TEST_F(ServiceScripts, AnalyticsTakesScriptTables) {
    Run("local sdk = Host.ThinkingSdk.Instance\n"
        "sdk:PostLogEvent('newguide_step', {step = 3, name = 'intro'}, Host.ThinkingTokenKey.NewGuide)\n"
        "sdk:Login('1001'); sdk:Login('2002')");
    const auto records = standIns.Records();
    const auto& event = records.at(records.size() - 2);
    EXPECT_EQ(event["event"], "newguide_step");
    EXPECT_EQ(event["properties"]["step"], 3);
    EXPECT_EQ(event["properties"]["name"], "intro");
    EXPECT_EQ(Run("return Host.ThinkingSdk.Instance.AccountId .. ' ' .. Host.ThinkingTokenKey.DownloadStart"),
              "1001 down_load_start");
}

// Guards against a plain singleton the scripts reach lacking the base's GetInstance or Destroy:
// after Destroy the next Instance is a new object, and the old one still works for its holder.
TEST_F(ServiceScripts, ScriptsRenewEveryPlainSingleton) {
    for (const char* type : {"TimeUtils", "HttpManager", "TiktokBusinessSdk", "AIHelpSdk", "UIUtils",
                             "Custom.CSEventManager", "AdvertisementSdk", "FaceBookSdk", "GoogleSdk"}) {
        EXPECT_EQ(Run(fmt::format(R"(
            local T = Host.{}
            local old = T.GetInstance()
            local same = old == T.Instance
            old:Destroy()
            return tostring(same and T.Instance ~= old and T.GetInstance() == T.Instance))",
                                  type)),
                  "true")
            << type;
    }
}
