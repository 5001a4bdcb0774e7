#include "script_fixture.h"

#include "engine/scene/scene_object.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/data_utils.h"

#include <fstream>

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
