// A small screen built from Lua and worked by synthetic touches.
#include "script_fixture.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace {

struct UiScript : testing_support::DrawnScriptFixture {
    template <class F>
    void Touch(F&& report) {
        auto& input = engine::Input::Current();
        input.BeginFrame();
        report(input);
        Frame();
    }
};

// Guards against a binding gap anywhere on the way from a script's screen to its click handler.
TEST_F(UiScript, AScreenFromLuaTakesAClick) {
    Run(R"(
        Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)
        local root = Engine.SceneObject("Canvas")
        local canvas = root:AddComponent(Engine.Canvas)
        canvas.sortingOrder = 3
        root:AddComponent(Engine.GraphicRaycaster)
        local node = Engine.SceneObject("Ok")
        node.transform:SetParent(root.transform, false)
        local image = node:AddComponent(Engine.Image)
        image.color = Engine.Color(0.2, 0.6, 1, 1)
        image.rectTransform.sizeDelta = Engine.Vector2(200, 80)
        image.rectTransform.anchoredPosition = Engine.Vector2(0, -100)
        local label = Engine.SceneObject("Title")
        label.transform:SetParent(root.transform, false)
        local text = label:AddComponent(Engine.Text)
        text.text = "Hello"
        text.fontSize = 24
        local button = node:AddComponent(Engine.Button)
        clicks = 0
        button.onClick:AddListener(function() clicks = clicks + 1 end)
        local function never() error("removed listeners must not run") end
        button.onClick:AddListener(never)
        button.onClick:RemoveListener(never)
    )");
    Frame();
    EXPECT_EQ(renderer.Stats().items, 2);
    EXPECT_EQ(Run("return #Engine.UI.Raycast(Engine.Vector2(400, 200))"), "1");
    Touch([](auto& input) { input.TouchDown(0, {400, 200}); });
    EXPECT_EQ(Run("return Engine.Input.touchCount"), "1");
    Touch([](auto& input) { input.TouchUp(0, {400, 200}); });
    EXPECT_EQ(Run("return clicks"), "1");
    // A move through the transform's pose must reach the kept picture too.
    Run("Engine.SceneObject.Find('Ok').transform.localPosition = Engine.Vector3(0, 100, 0)");
    Frame();
    EXPECT_EQ(Run("return #Engine.UI.Raycast(Engine.Vector2(400, 400))"), "1");
    EXPECT_EQ(Run(R"(
        local button = Engine.SceneObject.Find("Ok"):GetComponent(Engine.Button)
        button.interactable = false
        return tostring(button.interactable) .. " " .. Engine.SceneObject.Find("Ok").transform.sizeDelta.x)"),
              "false 200.0");
}

// Guards against asset and widget members that scripts reach but cannot use.
TEST_F(UiScript, TexturesSpritesMaterialsAndWidgetsFromLua) {
    EXPECT_EQ(Run(R"(
        local texture = Engine.Texture2D(4, 2)
        texture:SetPixel(1, 1, Engine.Color(1, 0, 0, 1))
        texture:Apply()
        local sprite = Engine.Sprite.Create(texture)
        local material = Engine.Material("Custom/UIGray")
        material:SetFloat("_Strength", 0.5)
        local slider = Engine.SceneObject("Slider"):AddComponent(Engine.Slider)
        local heard = 0
        slider.onValueChanged:AddListener(function(v) heard = v end)
        slider.maxValue = 10
        slider.value = 4
        return sprite.rect.width .. " " .. material.shader .. " " .. heard .. " " .. texture:GetPixel(1, 1).r)"),
              "4.0 Custom/UIGray 4.0 1.0");
}

}  // namespace
