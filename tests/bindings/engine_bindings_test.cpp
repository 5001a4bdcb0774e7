#include "script_fixture.h"

#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"

using testing_support::ScriptFixture;

using EngineBindings = ScriptFixture;

TEST_F(EngineBindings, SceneObjectsFromScripts) {
    EXPECT_EQ(Run(R"(
        local root = Engine.SceneObject("Root")
        local child = Engine.SceneObject("Child")
        child.transform:SetParent(root.transform)
        child.transform.localPosition = Engine.Vector3(1, 2, 3)
        root.active = false
        return tostring(Engine.SceneObject.Find("Child")) .. " " .. tostring(child.activeInHierarchy) .. " " ..
               root.transform:GetChild(0).gameObject.name .. " " .. tostring(child.transform.position.y))"),
              "nil false Child 2.0");
}

// A component handed out through its base type must still show what it really is.
TEST_F(EngineBindings, ComponentsArriveAsTheirOwnClass) {
    auto* object = engine::SceneObject::Create("GameRunTimeModule");
    object->AddComponent<host::AssetManager>();
    EXPECT_EQ(Run(R"(
        local manager = Engine.SceneObject.Find("GameRunTimeModule"):GetComponent(Host.AssetManager)
        return tostring(manager:IsNewPackage()) .. " " .. tostring(manager == Host.AssetManager.Instance))"),
              "false true");
}

// Using a destroyed object is a script error that names the member, never a crash.
TEST_F(EngineBindings, DestroyedObjectsAndBadArgumentsAreScriptErrors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"local o = Engine.SceneObject('A') Engine.Object.DestroyImmediate(o) return o.name", "destroyed"},
        {"local o = Engine.SceneObject('A') Engine.Object.DestroyImmediate(o) o:SetActive(true)",
         "SetActive"},
        {"Engine.SceneObject('A').transform:GetChild(3)", "GetChild"},
        {"Engine.SceneObject('A'):AddComponent('Loader')", "AddComponent"},
        {"Engine.SceneObject('A').transform:SetParent(42)", "SetParent"},
        {"Engine.SceneObject.Find(nil)", "Find"},
        {"Engine.SceneObject('A').unknown = 1", "unknown"},
    };
    for (const auto& [chunk, mention] : cases) {
        const auto error = ErrorOf(chunk);
        EXPECT_NE(error.find(mention), std::string::npos) << chunk << " -> " << error;
    }
    EXPECT_EQ(Run("return Engine.SceneObject('A').nothing"), "nil");
}

TEST_F(EngineBindings, TimeAndQuit) {
    Frame();
    Frame();
    EXPECT_EQ(Run("return Engine.Time.frameCount"), "2");
    Run("Engine.Time.timeScale = 0.5");
    EXPECT_EQ(runtime.TimeScale(), 0.5f);
    Run("Engine.Application.Quit(3)");
    EXPECT_TRUE(runtime.QuitRequested());
    EXPECT_EQ(runtime.ExitCode(), 3);
}

TEST_F(EngineBindings, ScriptCoroutinesWaitOnEngineWaits) {
    auto* owner = engine::SceneObject::Create("GameRunTimeModule");
    owner->AddComponent<host::AssetManager>();
    Run(R"(
        trace = {}
        local host = Host.AssetManager.Instance
        routine = host:StartCoroutine(function()
            table.insert(trace, "begin")
            coroutine.yield(Engine.WaitForSeconds(0.5))
            table.insert(trace, "seconds")
            coroutine.yield(Engine.WaitUntil(function() return ready end))
            table.insert(trace, "ready")
            coroutine.yield(nil)
            table.insert(trace, "frame")
        end))");
    EXPECT_EQ(Run("return table.concat(trace, ',')"), "begin");
    Frame(0.3);
    EXPECT_EQ(Run("return table.concat(trace, ',')"), "begin");
    Frame(0.3);
    EXPECT_EQ(Run("return table.concat(trace, ',')"), "begin,seconds");
    Frame();
    Run("ready = true");
    Frame();
    EXPECT_EQ(Run("return table.concat(trace, ',')"), "begin,seconds,ready");
    Frame();
    EXPECT_EQ(Run("return table.concat(trace, ',') .. ' ' .. tostring(routine.running)"),
              "begin,seconds,ready,frame false");
}
