#include "script_fixture.h"

#include "base/files.h"
#include "engine/render/image_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "host/assets/asset_manager.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/scene_manager.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/tools.h"
#include "host/platform/log_info.h"
#include "host/platform/platform_manager.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

using testing_support::ScriptFixture;

using HostBindings = ScriptFixture;

TEST_F(HostBindings, PreferencesKeepEveryKindAndExactLongs) {
    EXPECT_EQ(Run(R"(
        local D = Host.DataUtils
        D.SetSaveLong("coins", 9007199254740993)
        D.ClearBufferDict()
        D.SetObject("table", {a = 1})
        D.SaveObject("saved", {list = {1, 2, 3}, name = "金币"})
        local saved = D.ReadObject("saved")
        return tostring(D.GetReadLong("coins", 0)) .. " " .. D.GetObject("table").a .. " " ..
               Host.JsonUtils.JObjectGetString(saved, "name") .. " " ..
               tostring(D.GetReadBool("musicSettingState", true)))"),
              "9007199254740993 1 金币 true");
    EXPECT_EQ(host::DataUtils::ReadLong("coins"), 9007199254740993);
    EXPECT_NE(ErrorOf("Host.DataUtils.SetInt('x', 2^40)"), "");
}

// The same script function is the same listener, so it can be removed again.
TEST_F(HostBindings, EventBusTakesScriptFunctions) {
    EXPECT_EQ(Run(R"(
        local bus = Host.Custom.CSEventManager.Instance
        local seen = {}
        local function listener(event) table.insert(seen, event.EventID .. ":" .. tostring(event.EventParam)) end
        bus:AddListener(listener)
        bus:SendEvent(Host.Custom.Event.Create(Host.Custom.EventBaseID.APP_PAUSE, "paused"))
        bus:RemoveListener(listener)
        bus:SendEvent(Host.Custom.Event.Create(Host.Custom.EventBaseID.APP_RESUME))
        return table.concat(seen, ","))"),
              "24:paused");
}

TEST_F(HostBindings, UiObjectsReportTheirLifeToTheScriptGlobals) {
    host::HotfixedManager::SetEnvironmentSetup(bindings::BindAll);
    std::filesystem::create_directories(folder / "HotAssets/LuaScript");
    host::BuildManager::SetBuildSettings(
        {.releaseServerUrl = "https://content.example/ovslot/", .resMode = host::ResMode::Editor});
    host::BuildManager::GetInstance().Destroy();
    host::BuildManager::GetInstance();
    std::ofstream(folder / "HotAssets/LuaScript/Initialize.lua")
        << "seen = {} function UIOnAwake(c) table.insert(seen, 'awake ' .. c.gameObject.name) end\n"
           "function UIOnDestroy(c) table.insert(seen, 'destroy ' .. c.gameObject.name) end\n";
    auto& manager = engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::HotfixedManager>();
    engine::SceneObject::Create("Early")
        ->AddComponent<host::UILuaEvent>();  // before the scripts: nobody hears it
    manager.LoadHotFix();
    auto* panel = engine::SceneObject::Create("Panel");
    panel->AddComponent<host::UILuaEvent>();
    runtime.DestroyNow(panel);
    auto results = manager.GetHotfixEnv()->DoString("return table.concat(seen, ',')", "probe");
    EXPECT_EQ(results[0].As<std::string>(), "awake Panel,destroy Panel");
    EXPECT_TRUE(host::UILuaEvent::GetValidFlag());
    host::HotfixedManager::SetEnvironmentSetup(nullptr);
}

// The scripts may hand a localised label the language event themselves; it once had no such member.
TEST_F(HostBindings, LocalisedLabelsAnswerTheLanguageEventFromScripts) {
    engine::UiSystem::Install(runtime);
    host::RegisterComponentTypes();
    Run(R"(
        local node = Engine.SceneObject("Caption")
        caption = node:AddComponent(Engine.Text)
        localised = node:AddComponent(Host.LocalCmpt)
    )");
    Frame();  // the first frame finds the label and shows the default text
    EXPECT_EQ(Run(R"(
        local E = Host.Custom
        caption.text = "changed"
        localised:OnEventTrigger(E.Event.Create(E.EventBaseID.APP_PAUSE))
        local before = caption.text
        localised:OnEventTrigger(E.Event.Create(E.EventBaseID.LOCAL_CHANGE_LANG))
        return before .. " " .. caption.text)"),
              "changed NoConfig");  // no tables are loaded here
}

// Guards against helpers missing from the scripts and 64-bit amounts losing digits on the way.
TEST_F(HostBindings, FoundationHelpersReachTheScripts) {
    host::AESTool::SetSettings("SamplePasswordAbc", "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    clock.SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(1740816000)));
    EXPECT_EQ(
        Run(R"(
        local T = Host.Tools
        T.InitRand(5)
        local picks = {}
        for i = 1, 200 do picks[T.GetRandItem({"a", "b"})] = true end
        local time = Host.TimeUtils.Instance
        return T.Int2ThousandStr(-9223372036854775807) .. " " .. T.GetKMBTFormatString(12345) .. " " ..
               tostring(picks.a and picks.b) .. " " .. time:FormatSeconds(90061) .. " " ..
               tostring(Host.DateTimeUtils.TimeZoneToDate(1740816000000)) .. " " ..
               Host.DateTimeUtils.GetUnixTimeMilliseconds() .. " " .. tostring(time:LockPublicCD()) ..
               tostring(time:LockPublicCD()) .. " " .. tostring(#Host.TokenTool.GetToken(Host.TokenKey.GameLoad) > 0) ..
               " " .. Host.NetClass.CheckNetworkStatus() .. "=" .. Host.NetStatus.WiFi .. " " ..
               Host.NetClass.SENDMSGERROR .. " " .. T.Color2String(T.String2Color("#0A0B0C")))"),
        "-9,223,372,036,854,775,807 12.3K true 1D 01:01:01 2025-03-01 08:00:00 1740816000000 truefalse true "
        "1=1 -10000 0A0B0C");
    EXPECT_NE(ErrorOf("Host.Tools.Range(2, 1)"), "");
}

// Guards against Tools members missing from the scripts: both coin counters run on their label
// to the end amount, and the version label and the big-integer parse answer.
TEST_F(HostBindings, CoinCountersAndTheVersionLabelReachTheScripts) {
    host::RegisterComponentTypes();
    host::PlatformManager::ForceCode = 83;
    host::PlatformManager::HotCode = 12;
    Run(R"(
        coins = Engine.SceneObject("Coins"):AddComponent(Engine.Text)
        counter = Host.Tools.ChangeGold(coins, 1000, true, 1)
        local stars = Engine.SceneObject("Stars")
        stars.active = false
        starsText = stars:AddComponent(Engine.Text)
        Host.Tools.ChangeGold(starsText, 5, 10, 1))");
    EXPECT_EQ(
        Run("return coins.text .. ' ' .. starsText.text .. ' ' .. tostring(starsText.gameObject.active)"),
        "0 5 true");
    Frame(0.02);
    EXPECT_EQ(Run("return coins.text"), "21");  // a step of 20 moves by 21
    for (int i = 0; i < 60; ++i) Frame(0.02);
    EXPECT_EQ(Run("return coins.text .. ' ' .. starsText.text .. ' ' .. tostring(counter.running)"),
              "1,000 10 false");
    EXPECT_EQ(Run("return Host.Tools.GetPlatformVersion()"), "Version:1.0.83_v12");
    EXPECT_EQ(Run("return tostring(Host.Tools.ChangeToBigInteger('123456789012345678901234567890') + 1)"),
              "123456789012345678901234567891");
    EXPECT_EQ(Run("return tostring(Host.Tools.ChangeToBigInteger('12a'))"), "0");
}

// Guards against the null tests failing on the very objects they are meant to spot, and against
// scene helpers missing from the scripts.
TEST_F(HostBindings, SceneHelpersAnswerForDestroyedObjects) {
    host::RegisterComponentTypes();
    Run(R"(
        gone = Engine.SceneObject("Gone")
        goneTransform = gone.transform
        Engine.Object.Destroy(gone))");
    Frame();
    EXPECT_EQ(Run(R"(local B = Host.BaseUtils
        return tostring(B.IsNull(gone)) .. tostring(B.IsGameObjectNull(gone)) .. tostring(B.IsActive(gone)) ..
               tostring(B.IsNull(nil)) .. tostring(B.IsActive(Engine.SceneObject("Here"))))"),
              "truetruefalsetruetrue");
    // Operations that do nothing for a missing object do nothing for a destroyed one.
    EXPECT_EQ(ErrorOf(R"(local O = Host.ObjectUtils
        O.SetOrder(gone, 3) O.SetOrderRaycast(gone, 3) Host.BaseUtils.SetOrder(gone, -1)
        O.SetAllChildActive(gone, true) O.SetAllChildScale(gone, Engine.Vector3(2, 2, 2)) O.SetAllChildLayer(gone, 5)
        assert(O.GetAnimation(goneTransform) == nil))"),
              "");
    EXPECT_EQ(Run(R"(local walker = Engine.SceneObject("Walker")
        local before = Host.ObjectUtils.GetAnimation(walker.transform)
        local animator = walker:AddComponent(Engine.Animator)
        return tostring(before) .. " " .. tostring(Host.ObjectUtils.GetAnimation(walker.transform) == animator))"),
              "nil true");
    Run(R"(
        local ball = Engine.SceneObject("Ball")
        ballBody = ball:AddComponent(Engine.Rigidbody2D)
        ballBody.gravityScale = 0
        ball:AddComponent(Engine.CircleCollider2D).radius = 0.25
        Host.GameUtility.RigBodyAddForce(ballBody, Engine.Vector3(2, 0, 9)))");
    Frame();
    EXPECT_EQ(Run("local v = ballBody.velocity return string.format('%.1f %.1f', v.x, v.y)"), "2.0 0.0");
}

// Guards against the scripts getting a copy of the load's funnel record instead of the shared one,
// and against its reports being out of reach.
TEST_F(HostBindings, ScriptsShareTheLoadsFunnelRecord) {
    host::AESTool::SetSettings("SamplePasswordAbc", "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    host::Tools::InitRand(7);
    const auto info = host::LogInfo::Create();
    host::DataUtils::SetObject("LogInfo", info);
    EXPECT_EQ(Run(R"(
        local info = Host.DataUtils.GetLogInfo()
        info.LoadStepStartTime = -5000
        info:SendGameLoadLoading(7, true)
        Host.LogInfo.SendClientDebugLogError("VelloServices", "failed")
        return info.SSToken == Host.LogInfo.Create().SSToken)"),
              "true");
    EXPECT_NE(info->LoadStepStartTime, -5000);  // the report restarted the shared record's timer
    host::DataUtils::ClearBufferDict();
}

// Guards against the scripts' avatar loads being out of reach or handing over something other
// than the texture.
TEST_F(HostBindings, ScriptsLoadAWebSpriteAsATexture) {
    const std::vector<engine::Color32> pixels(std::size_t{4} * 3, engine::Color32{0, 200, 0, 255});
    base::WriteFileAtomically(folder / "avatar.png", engine::EncodePng(4, 3, pixels));
    engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::AssetManager>();
    Run("Host.AssetManager.Instance:LoadWebSprite([[" + (folder / "avatar.png").string() + R"(]], nil,
        function(texture) avatar = texture.width .. "x" .. texture.height .. " " .. tostring(texture:GetPixel(0, 0).g > 0.5) end,
        function(code, message) avatar = code .. " " .. message end))");
    for (int i = 0; i < 2000 && Run("return avatar") == "nil"; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Run("return avatar"), "4x3 true");
}

// The scripts change scenes with their own callbacks and read the names through fields.
TEST_F(HostBindings, ScriptsChangeScenesThroughTheSceneManager) {
    std::filesystem::create_directories(folder / "Builtin/Scenes");
    base::WriteFileAtomically(folder / "Builtin/Scenes/Main.scene", std::string_view(R"({"objects": []})"));
    runtime.SetSceneBuilder([](const std::string&, engine::Scene&) {});
    engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::Custom::SceneManager>();
    EXPECT_EQ(Run(R"(
        local m = Host.Custom.SceneManager.Instance
        shown, loaded = 0, false
        m:LoadScene("Main", nil, function(p) shown = p end, function() loaded = true end)
        return m:GetCurSceneName() .. " " .. m.LastScene)"),
              "Initialize ");
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_EQ(Run("return string.format('%.2f %s %s', shown, tostring(loaded), "
                  "Host.Custom.SceneManager.Instance.CurScene)"),
              "0.90 true Main");
}

// Guards the platform kind's reach: a class-wide answer with its enumeration, which the content
// paths' platform folder follows before the platform manager exists, and also the instance's.
TEST_F(HostBindings, ScriptsReadThePlatformKindWithOrWithoutTheComponent) {
    EXPECT_EQ(Run("local P = Host.PlatformManager\n"
                  "return tostring(P.PlatType == Host.PlatformType.ANDROID_GooglePlay) .. ' ' ..\n"
                  "       Host.PlatformType.IOS_APPSTORE .. ' ' .. P.DeviceType"),
              "true 2 2");
    engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::PlatformManager>();
    EXPECT_EQ(Run("return Host.PlatformManager.Instance.PlatType"), "3");
}

// Guards the forced-update decision: a downloaded script must not reach the build switches.
TEST_F(HostBindings, TheBuildSwitchesAreOutOfTheScriptsReach) {
    EXPECT_EQ(Run("return tostring(Host.BuildManager)"), "nil");
    EXPECT_NE(ErrorOf("Host.BuildManager.ForceVersion = 0"), "");
    EXPECT_EQ(host::BuildManager::ForceVersion, 83);
}
