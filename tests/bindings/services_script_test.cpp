#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/adjust_sdk.h"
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

// Guards against the analytics service's preset properties reaching the scripts as a JSON node
// that only prints: they are a table the scripts index, and iterate, by property name.
TEST_F(ServiceScripts, PresetPropertiesAreATable) {
    Run("props = Host.ThinkingSdk.Instance:GetPresetProperties()");
    const std::pair<const char*, const char*> cases[] = {
        {"return type(props)", "table"},
        {"return props['#os']", "Android"},
        {"return #props['#device_id'] > 0", "true"},
        {"local n = 0; for _ in pairs(props) do n = n + 1 end; return n > 2", "true"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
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

// Where a wrapper's component is gone (an in-process restart destroyed it), the scripts get nil
// for it, and what the host does without it holds: the client log degrades to an error line.
TEST_F(ServiceScripts, AGoneAnalyticsComponentIsNilAndTheClientLogStillWorks) {
    std::vector<std::string> errors;
    const auto sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    Run("Engine.Object.Destroy(Host.ThinkingSdk.Instance.gameObject)");
    Frame();
    const std::pair<const char*, const char*> cases[] = {
        {"return tostring(Host.ThinkingSdk.Instance)", "nil"},
        {"return tostring(Host.AdjustSdk.Instance)", "nil"},
        {"return tostring(Host.AppleLoginManager.Instance)", "nil"},
        {"Host.LogInfo.SendClientDebugLogError('reels', 'jammed'); return 'sent'", "sent"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
    base::log::RemoveSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>{"key:reels, message:jammed"});
}

// Absent callbacks, maps and products are skipped or taken as empty, as each wrapper says,
// never a Lua error.
TEST_F(ServiceScripts, AbsentArgumentsAreWhatEachWrapperSays) {
    const char* chunks[] = {
        "Host.GoogleSdk.Instance:ProcessPurchase(nil)",
        "Host.GoogleSdk.Instance:PushCacheEvent(nil, 'coins')",
        "Host.FaceBookSdk.Instance:GetFBAPI('/me', 0, nil, nil, nil)",
        "Host.FaceBookSdk.Instance:ShareLink('https://a.b/', 't', 'd', 'https://a.b/p.png', nil, nil, nil)",
        "Host.AdvertisementSdk.Instance:RegisterLuaCallBack(nil, nil, nil, nil, nil)",
        "Host.AIHelpSdk.Instance:RegisterLuaCallback(nil, nil)",
        "Host.ThinkingSdk.Instance:PostEvent('spin', nil)",
        "Host.TiktokBusinessSdk.Instance:SendBaseEvent('Purchase', 'p1', nil)",
        "Host.FaceBookSdk.Instance:LoginCallBack(nil)",
        "Host.FaceBookSdk.Instance:RefreshCallback(nil)",
    };
    for (const char* chunk : chunks) EXPECT_EQ(ErrorOf(chunk), "") << chunk;
}

// Guards the wrappers' public fields that the scripts may write: an absent advertising id is nil.
TEST_F(ServiceScripts, WrapperFieldsTakeWhatTheScriptsWrite) {
    engine::SceneObject::Create("Adjust")->AddComponent<host::AdjustSdk>();
    const std::pair<const char*, const char*> cases[] = {
        {"return tostring(Host.AdjustSdk.Instance.GoogleAdid)", "nil"},
        {"Host.AdjustSdk.Instance.GoogleAdid = 'ad-1'; return Host.AdjustSdk.Instance:GetGoogleAdid()",
         "ad-1"},
        {"Host.AdjustSdk.Instance.GoogleAdid = nil; return tostring(Host.AdjustSdk.Instance.GoogleAdid)",
         "nil"},
        {"local ads = Host.AdvertisementSdk.Instance\n"
         "ads.luaLoadSuccessAdInfo = 'unit 7'; return ads:GetLuaLoadSuccessAdInfo()",
         "unit 7"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
    EXPECT_NE(ErrorOf("Host.AdjustSdk.Instance.deepLink = 'x'"), "");
}
