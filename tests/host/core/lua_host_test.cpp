/*
 * Runs small Lua scripts through HotfixedManager and checks what the host calls, when it calls it
 * and what it logs. SetUp attaches the manager but loads nothing: a test first writes its files
 * with Script, then calls LoadHotFix or LoadScript and steps the runtime with Frame. Results come
 * back by two ways, Lua globals read through Global and log lines sorted by the sink. Script
 * errors do not reach the test as exceptions, so they are looked for in the log.
 */
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/core/hotfixed_manager.h"
#include "host/foundation/build_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::HotfixedManager;

namespace {

// Scripts read from the game's working folder, as the editor resource mode does.
struct LuaHost : ::testing::Test {
    // Members are constructed in this order: the folder comes before the platform, whose paths are
    // taken from it, and the clock before the runtime that holds it.
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{
        engine::DeviceProfile{},
        engine::AppPaths{.data = folder.Path(), .persistent = folder / "files", .appData = folder.Path()}};
    // Owned by its scene object, so it must not be used once that object is destroyed.
    HotfixedManager* manager = nullptr;
    // Whatever is not an error goes to infos, warnings included.
    std::vector<std::string> errors, infos;
    int sink = 0;

    // The manager is added last, when the platform, the resource mode and the sink are in place,
    // so that its own start-up already runs with them and is logged.
    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings(
            {.releaseServerUrl = "https://content.example/ovslot/", .resMode = host::ResMode::Editor});
        host::BuildManager::GetInstance();
        std::filesystem::create_directories(folder / "HotAssets/LuaScript/ui");
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            (level == base::LogLevel::Error ? errors : infos).emplace_back(line);
        });
        manager = &engine::SceneObject::Create("GameRunTimeModule")->AddComponent<HotfixedManager>();
    }
    void TearDown() override {
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }
    void Script(const std::string& name, std::string_view text) {
        base::WriteFileAtomically(folder / "HotAssets/LuaScript" / name, text);
    }
    // The value passes through Lua's tostring, so tests compare text: an unset global is "nil", a
    // count of two is "2". An empty string means that the chunk returned nothing.
    std::string Global(const std::string& expression) {
        auto results = manager->GetHotfixEnv()->DoString("return tostring(" + expression + ")", "probe");
        return results.empty() ? "" : results[0].As<std::string>();
    }
    // The clock moves before the step, so each step sees a sixtieth of a second gone by.
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    bool Logged(const std::vector<std::string>& lines, std::string_view part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// The top line sets updates to 0 whenever the script runs, so a second run would show as a lost
// count. FixedUpdate is left out to cover a missing global.
constexpr std::string_view initialize = R"(
updates = 0
function Update(dt, unscaled) updates = updates + 1 end
function LateUpdate() lates = (lates or 0) + 1 end
)";

}  // namespace

TEST_F(LuaHost, BindsTheFrameGlobalsOnceAfterInitialize) {
    Script("Initialize.lua", initialize);
    Frame();  // before the scripts load, nothing is called
    manager->LoadHotFix();
    Frame();
    Frame();
    // Three frames have run, but the first came before the load and does not count.
    EXPECT_EQ(Global("updates"), "2");
    EXPECT_EQ(Global("lates"), "2");
    // A later reassignment inside the scripts does not change what the host calls.
    manager->SafeDoString("function Update() replaced = true end");
    // If this load ran Initialize.lua again, updates would restart at 0 and read 1 after the next
    // frame, not 3.
    manager->LoadHotFix();
    Frame();
    EXPECT_EQ(Global("replaced"), "nil");
    EXPECT_EQ(Global("updates"), "3");  // the Update bound first still runs
    EXPECT_TRUE(errors.empty());        // no FixedUpdate global: no physics-step calls and no error
}

TEST_F(LuaHost, ScriptErrorsAreLoggedWithTraceAndTheFrameGoesOn) {
    // The count is raised before the failing line, so it shows that Update is called again in the
    // frame after an error.
    Script("Initialize.lua", "function Update() updates = (updates or 0) + 1 local t = nil; t.x = 1 end");
    manager->LoadHotFix();
    Frame();
    Frame();
    EXPECT_EQ(Global("updates"), "2");
    ASSERT_EQ(errors.size(), 2u);
    // rfind from position 0 matches only at the start of the line, so this tests the prefix. The 1
    // is the script's line number.
    EXPECT_EQ(errors[0].rfind("luaUpdate err : Initialize.lua:1:", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("stack traceback"), std::string::npos);
}

// A module name once became part of a chunk of script text, so a crafted name ran as code.
TEST_F(LuaHost, ModuleNamesStayNames) {
    // This file exists, so a longer name that begins with "Initialize" is reported as not found
    // only if it was taken whole.
    Script("Initialize.lua", "");
    manager->LoadScript("Initialize') injected = true --");
    manager->ReloadScript("x'] = nil; injected = true; package.loaded['y");
    EXPECT_EQ(Global("injected"), "nil");
    EXPECT_TRUE(Logged(errors, "not found")) << (errors.empty() ? "" : errors[0]);
}

TEST_F(LuaHost, StartsTheGameAndRunsHooksOnlyOnceStarted) {
    Script("Initialize.lua", "");
    Script("GameMain.lua", R"(GameMain = {}
        function GameMain.Start() started = true; error("start failed") end
        function GameMain.OnNativePause() paused = true end
        function GameMain.OnLevelWasLoaded() loaded = true end)");
    // Before the game has started the hook is only logged; the same call after StartGame reaches
    // the script.
    manager->OnNativePause();
    EXPECT_TRUE(Logged(infos, "HotfixedManager OnNativePause"));
    manager->LoadHotFix();
    manager->StartGame();
    EXPECT_TRUE(manager->GameStarted);  // set although Start raised
    EXPECT_TRUE(HotfixedManager::GameEnabled());
    EXPECT_TRUE(Logged(errors, "LuaEnv exception : GameMain.lua:2: start failed"));
    manager->OnNativePause();
    EXPECT_EQ(Global("paused"), "true");
    // An empty builder lets a scene load without a file; the load itself is what calls
    // OnLevelWasLoaded.
    runtime.SetSceneBuilder([](const std::string&, engine::Scene&) {});
    runtime.LoadSceneNow("Next");
    EXPECT_EQ(Global("loaded"), "true");
}

TEST_F(LuaHost, ReloadRunsTheModuleAgainAndNestedNamesMapToFolders) {
    Script("Initialize.lua", "");
    Script("ui/Panel.lua", "loads = (loads or 0) + 1");
    manager->LoadScript("ui.Panel");
    // The second load finds the module already loaded and does not run it, so loads stays at 1
    // until ReloadScript.
    manager->LoadScript("ui.Panel");
    EXPECT_EQ(Global("loads"), "1");
    manager->ReloadScript("ui.Panel");
    EXPECT_EQ(Global("loads"), "2");
    // The loader rewrites its argument in place, so it needs a variable: dots become slashes and
    // ".lua" is added.
    std::string name = "ui.Panel";
    EXPECT_TRUE(HotfixedManager::CustomLoader(name));
    EXPECT_EQ(name, "ui/Panel.lua");
}

// The table has weak keys and its one key is referenced nowhere else, so the entry lasts until a
// full collection and next then returns nil.
TEST_F(LuaHost, FullCollectionEveryThreeHundredFrames) {
    // The automatic collector is stopped, so only the host's own full collection can clear the table.
    manager->SafeDoString(
        "collectgarbage('stop') garbage = setmetatable({}, {__mode = 'k'}) garbage[{}] = true");
    for (int i = 0; i < 299; ++i) Frame();
    EXPECT_EQ(Global("next(garbage) ~= nil"), "true");
    Frame();  // frame 300
    EXPECT_EQ(Global("next(garbage) ~= nil"), "false");
}

TEST_F(LuaHost, TearDownReleasesTheEnvironment) {
    runtime.DestroyNow(&manager->Owner());
    EXPECT_EQ(HotfixedManager::Instance(), nullptr);
    EXPECT_FALSE(HotfixedManager::HotfixEnabled());
}
