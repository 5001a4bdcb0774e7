// The widgets as the scripts reach them, with the event data their callbacks read.
#include "script_fixture.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"

namespace {

struct WidgetScript : testing_support::ScriptFixture {
    engine::NullBackend* backend = new engine::NullBackend;
    engine::Renderer renderer{std::unique_ptr<engine::RenderBackend>(backend), 800, 600};

    void SetUp() override {
        ScriptFixture::SetUp();
        host::RegisterComponentTypes();
        engine::UiSystem::Install(runtime);
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer.Render(); });
    }
    template <class F>
    void Touch(F&& report) {
        auto& input = engine::Input::Current();
        input.BeginFrame();
        report(input);
        Frame();
    }
};

}  // namespace

// Guards against a widget binding gap: callbacks that cannot be registered, event data the
// scripts cannot read, or members the scripts are promised but cannot reach.
TEST_F(WidgetScript, ScriptsRegisterCallbacksAndReadTheEventData) {
    platform.MutableProfile().platform = engine::RuntimePlatform::WindowsPlayer;  // no silent phone release
    Run(R"(
        Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)
        local root = Engine.SceneObject("Canvas")
        root:AddComponent(Engine.Canvas)
        root:AddComponent(Engine.GraphicRaycaster)
        local node = Engine.SceneObject("Hit")
        node.transform:SetParent(root.transform, false)
        node:AddComponent(Engine.Image).rectTransform.sizeDelta = Engine.Vector2(100, 100)
        heard = {}
        local touch = node:AddComponent(Host.UITouchEvent)
        touch:RegisterListener(nil, nil, nil, nil, function(data)
            local press = data.pointerPress
            heard[#heard + 1] = (press and press.name or "none") .. " " .. data.position.x .. " " .. data.clickCount
        end, nil)
        local keep = node:AddComponent(Host.UIKeepClickButton)
        keep.maxCallbackTimes = 2
        keep:RegisterButtonClickCallBack(nil, function() heard[#heard + 1] = "repeat" end, nil)
        node:AddComponent(Host.UIDrag):RegisterListener(nil, nil, nil)
        node:AddComponent(Host.UIAnimation):RegisterListener(function(param) end)
    )");
    Touch([](auto& input) { input.TouchDown(0, {400, 300}); });
    Touch([](auto& input) { input.TouchUp(0, {400, 300}); });
    EXPECT_EQ(Run("return heard[1] .. ', ' .. heard[2]"), "repeat, Hit 400.0 1");
    EXPECT_EQ(Run(R"(
        local node = Engine.SceneObject.Find("Hit")
        local touch = node:GetComponent(Host.UITouchEvent)
        touch:OnPointerClick(Host.PointerEventData())   -- the handlers are callable directly
        local keep = node:GetComponent(Host.UIKeepClickButton)
        keep:OnPointerDown(Host.PointerEventData())
        keep:Update()
        keep:FreezeObj()
        return heard[3] .. ", " .. heard[4] .. ", " .. tostring(node.activeInHierarchy) .. " " .. keep.maxCallbackTimes)"),
              "none 0.0 0, repeat, false 2");
}
