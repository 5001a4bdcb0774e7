#include "script_fixture.h"

#include "base/files.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/local_manager.h"
#include "host/foundation/build_manager.h"
#include "support/system_popups.h"

#include <fmt/core.h>

using testing_support::ScriptFixture;

using ScriptHostCalls = ScriptFixture;

// The loader's name is an argument that comes back rewritten; the script must get both the bytes
// and the relative path, and nil for a module that does not exist.
TEST_F(ScriptHostCalls, CustomLoaderTakesTheNameAndGivesBytesAndPath) {
    host::BuildManager::ResMode = host::ResMode::Editor;
    std::filesystem::create_directories(folder / "HotAssets/LuaScript/ui/login");
    base::WriteFileAtomically(folder / "HotAssets/LuaScript/ui/login/LoginPanel.lua",
                              std::string_view("return 7"));
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ui.login.LoginPanel", "return 7|ui/login/LoginPanel.lua"},
        {"ui.Missing", "nil|ui/Missing.lua"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Run(fmt::format("local bytes, path = Host.HotfixedManager.CustomLoader('{}') "
                                  "return tostring(bytes) .. '|' .. path",
                                  name)),
                  expected);
}

// Placeholders once took texts only, so a number from a script was refused.
TEST_F(ScriptHostCalls, LocalisedParametersTakeAnyValue) {
    engine::UiSystem::Install(runtime);
    host::RegisterComponentTypes();
    host::LocalManager::CurLang = "EN";
    host::LocalManager::LocalDataObj = base::Json::parse(
        R"({"Sheet_OntologyCfg_Shop": [{"key": "Price", "EN": "{0} coins, {1} left, sale {2} at {3}{4}"}]})");
    Run(R"(
        local node = Engine.SceneObject("Caption")
        caption = node:AddComponent(Engine.Text)
        localised = node:AddComponent(Host.LocalCmpt)
    )");
    Frame();
    EXPECT_EQ(Run(R"(localised:SetParam({5, "x", true, 2.5, 1.0})
        localised:SetText("Shop", "Price")
        return caption.text)"),
              "5 coins, x left, sale True at 2.51");
}

// Grey-out of a colour is an operation of the popups object, called with a colon.
TEST_F(ScriptHostCalls, ColorToGrayIsAnInstanceOperation) {
    EXPECT_EQ(Run("local g = Host.UIUtils.Instance:ColorToGray(Engine.Color(1, 0, 0, 0.5)) "
                  "return string.format('%.3f %.3f %.1f', g.r, g.b, g.a)"),
              "0.299 0.299 0.5");
}

// A font change once dropped the face's thickening, which the label could not even hold.
TEST_F(ScriptHostCalls, RichTextKeepsItsFaceAcrossAFontChange) {
    engine::UiSystem::Install(runtime);
    host::RegisterComponentTypes();
    EXPECT_EQ(Run(R"(
        local root = Engine.SceneObject("Canvas"); root:AddComponent(Engine.Canvas)
        local node = Engine.SceneObject("Title"); node.transform:SetParent(root.transform, false)
        local label = node:AddComponent(Engine.Text)
        label.font = Host.LocalManager.GetDefaultFontLegacyAsset()
        label.faceDilate = 0.5; label.outlineDistance = 2; label.color = Engine.Color(1, 0, 0, 1)
        Host.LocalManager.SetTMPText(label, "Hello")
        return string.format("%s %s %.1f %d %.0f", label.text, tostring(label.font), label.faceDilate,
                             label.outlineDistance, label.color.r))"),
              "Hello nil 0.5 2 1");
}

// Where the host says what a call does with a label, image, material or template that is gone,
// a destroyed one is that case, not a script error.
TEST_F(ScriptHostCalls, CallsThatTolerateAMissingObjectTakeADestroyedOne) {
    engine::UiSystem::Install(runtime);
    host::RegisterComponentTypes();
    Run(R"(
        local root = Engine.SceneObject("Canvas"); root:AddComponent(Engine.Canvas)
        local node = Engine.SceneObject("Label"); node.transform:SetParent(root.transform, false)
        gone = node:AddComponent(Engine.Text)
        local picture = Engine.SceneObject("Picture"); picture.transform:SetParent(root.transform, false)
        image = picture:AddComponent(Engine.Image)
        goneImage = Engine.SceneObject("Gone"):AddComponent(Engine.Image)
        goneTemplate = Engine.SceneObject("Coin")
        Engine.Object.DestroyImmediate(node)
        Engine.Object.DestroyImmediate(goneImage.gameObject)
        Engine.Object.DestroyImmediate(goneTemplate)
        goneMaterial = Engine.Material("Default"); Engine.Object.DestroyImmediate(goneMaterial)
        image.material = Engine.Material("Default")
        L = Host.LocalManager; ui = Host.UIUtils.Instance
    )");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"L.SetLegacyText(gone, 'x')", "nil"},
        {"L.SetTMPText(gone, 'x')", "nil"},
        {"L.SetTextComponentOverflow(gone)", "nil"},
        {"L.SetTMPComponentOverflow(gone)", "nil"},
        {"L.SetImage(goneImage, 'M', 'K', true)", "nil"},
        {"L.GetText('M', 'K', gone)", "NoConfig"},
        {"ui:SetImageGray(image, false, false, goneMaterial) return image.material", "nil"},
        {"Host.ObjectPool.Preload('Coin', 2, goneTemplate, nil)", "false"},
    };
    for (const auto& [call, expected] : cases) {
        const std::string chunk(call);
        EXPECT_EQ(ErrorOf(chunk.find("return") == std::string::npos ? "return " + chunk : chunk), "") << call;
        const auto answer = chunk.find("return") == std::string::npos ? Run("return " + chunk) : Run(chunk);
        EXPECT_EQ(answer, expected) << call;
    }
}

// Members that the scripts read and once found nil: the environment and the localisation tables.
TEST_F(ScriptHostCalls, LuaHostAndLocalisationStateReachTheScripts) {
    host::HotfixedManager::SetEnvironmentSetup([](lua::Environment& scripts) { bindings::BindAll(scripts); });
    auto& manager = engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::HotfixedManager>();
    for (const auto* read : {"Instance:GetHotfixEnv()", "Instance.HotfixEnv"}) {
        const auto own =
            manager.GetHotfixEnv()->DoString(fmt::format("return Host.HotfixedManager.{} == _G", read), "t");
        EXPECT_TRUE(own.at(0).As<bool>()) << read;
    }
    host::LocalManager::LocalDataObj = base::Json::parse(R"({"Sheet_OntologyCfg_Shop": [{"key": "Buy"}]})");
    host::LocalManager::AIHelpLanguageCfgObj = base::Json::parse(R"({"EN": "en"})");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Host.HotfixedManager.Instance:GetHotfixEnv()", "nil"},  // asked from another environment
        {"Host.HotfixedManager.Instance.HotfixEnv", "nil"},
        {"Host.JsonUtils.JObjectGetString(Host.LocalManager.AIHelpLanguageCfgObj, 'EN')", "en"},
        {"tostring(Host.LocalManager.LocalDataObj):find('Buy') ~= nil", "true"},
        {"Host.LocalManager.HotFontCfgPath", "Assets/HotAssets/HotRes/Default/"},
        {"Host.LocalManager.legacyDefaultFont == Host.LocalManager.GetDefaultFontLegacyAsset()", "true"},
        {"Host.LocalManager.tmpDefaultFont", "nil"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run("return " + std::string(expression)), expected) << expression;
}

// Arguments that a call may go without: popup 2's name and the label's parameters.
TEST_F(ScriptHostCalls, OptionalArgumentsMayBeNil) {
    host::RegisterComponentTypes();
    testing_support::WriteSystemPopupTemplates(folder / "Builtin");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"local ui = Host.UIUtils.Instance; ui:ShowPopup2(function() end, 'Named'); ui:HidePopup2() "
         "ui:ShowPopup2(function() end, nil) return ui:IsExceptionWindowShow()",
         "true"},
        {"local c = Engine.SceneObject('lc'):AddComponent(Host.LocalCmpt); c:SetParam(nil) return true",
         "true"},
    };
    for (const auto& [chunk, expected] : cases) {
        EXPECT_EQ(ErrorOf(chunk), "") << chunk;
        EXPECT_EQ(Run(chunk), expected) << chunk;
    }
}

// The two class-wide actions of the UI life-cycle component read nil until bound, and a script may
// set them itself.
TEST_F(ScriptHostCalls, UiLifeActionsAreClassWideMembers) {
    host::RegisterComponentTypes();
    EXPECT_EQ(Run("return tostring(Host.UILuaEvent.sAwakeAction) .. ' ' .. "
                  "tostring(Host.UILuaEvent.GetValidFlag())"),
              "nil false");
    EXPECT_EQ(Run(R"(
        local function awake(e) awoke = e end
        Host.UILuaEvent.sAwakeAction = awake
        Host.UILuaEvent.sDestroyAction = function() end
        local node = Engine.SceneObject("Panel")
        local event = node:AddComponent(Host.UILuaEvent)
        return tostring(awoke == event) .. ' ' .. tostring(Host.UILuaEvent.sAwakeAction == awake) .. ' ' ..
               tostring(Host.UILuaEvent.GetValidFlag()))"),
              "true true true");
    Run("Host.UILuaEvent.ClearGlobalAction()");
}

// The component's current key, its parameters and the labels it found are members the scripts
// read; they once read nil whatever the component showed.
TEST_F(ScriptHostCalls, LocalisedComponentShowsWhatItDisplays) {
    engine::UiSystem::Install(runtime);
    host::RegisterComponentTypes();
    host::LocalManager::CurLang = "EN";
    host::LocalManager::LocalDataObj =
        base::Json::parse(R"({"Sheet_OntologyCfg_Shop": [{"key": "Price", "EN": "{0} coins"}]})");
    Run(R"(
        local root = Engine.SceneObject("Canvas"); root:AddComponent(Engine.Canvas)
        local node = Engine.SceneObject("Caption"); node.transform:SetParent(root.transform, false)
        caption = node:AddComponent(Engine.Text); caption.supportRichText = false
        localised = node:AddComponent(Host.LocalCmpt)
        bare = Engine.SceneObject("Bare"):AddComponent(Host.LocalCmpt)
    )");
    Frame();
    Run(R"(localised:SetParam({5, "x"}) localised:SetText("Shop", "Price"))");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"localised.CurrentModule .. '/' .. localised.CurrentKey", "Shop/Price"},
        {"#localised.Params .. ' ' .. tostring(localised.Params[1]) .. ' ' .. localised.Params[2]", "2 5 x"},
        {"localised.Txt == caption", "true"},
        {"localised.TMPTxt", "nil"},
        {"bare.Txt", "nil"},
        {"bare.CurrentModule .. '/' .. bare.CurrentKey", "Default/LostText"},
        {"#bare.Params", "0"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(fmt::format("return tostring({})", expression)), expected) << expression;
}
