// Render textures, material arrays and fonts as the scripts and the Lua host's operations use them.
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "host/core/hotfixed_manager.h"
#include "script_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

struct RenderScript : testing_support::DrawnScriptFixture {
    void SetUp() override {
        DrawnScriptFixture::SetUp();
        engine::SceneObject::Create("host")->AddComponent<host::HotfixedManager>();
        Run("host = Host.HotfixedManager.Instance\n"
            "camera = Engine.SceneObject('Camera'):AddComponent(Engine.Camera)");
    }
};

// Guards against a target that the scripts set but the frame never sees, and against a destroyed
// texture still reaching the renderer.
TEST_F(RenderScript, ACameraDrawsIntoTheTextureTheScriptsGiveIt) {
    Run(R"(texture = Engine.RenderTexture(32, 16)
        host:SetTargetTexture(camera, texture)
        Engine.SceneObject('Shown'):AddComponent(Engine.RawImage).texture = texture)");
    EXPECT_EQ(Run("return texture.width .. 'x' .. texture.height"), "32x16");
    EXPECT_EQ(Run("return camera.targetTexture == texture"), "true");
    Frame();
    ASSERT_EQ(backend->LastFrame().passes.size(), 2u);
    const auto* target = backend->LastFrame().passes[0].camera.target;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Width(), 32);

    Run("texture:Release()");
    EXPECT_EQ(Run("return texture.width"), "32") << "a released texture stays usable";
    Run("Engine.Object.DestroyImmediate(texture)");
    EXPECT_EQ(Run("return camera.targetTexture"), "nil");
    Frame();
    EXPECT_EQ(backend->LastFrame().passes[0].camera.target, nullptr);

    Run("camera.targetTexture = Engine.RenderTexture(4, 4); camera.targetTexture = nil");
    EXPECT_EQ(Run("return camera.targetTexture"), "nil");
    EXPECT_EQ(ErrorOf("host:SetTargetTexture(nil, Engine.RenderTexture(4, 4))"), "");
}

TEST_F(RenderScript, RenderTextureSizesOutsideOneToTheLimitAreScriptErrors) {
    for (const char* size : {"0, 4", "4, -2", "Engine.RenderTexture.MaxSide() + 1, 4"})
        EXPECT_THAT(ErrorOf(std::string("Engine.RenderTexture(") + size + ")"), HasSubstr("render texture"))
            << size;
}

// Guards against arrays lost on the way from a Lua list, and against a wrong element slipping in.
TEST_F(RenderScript, MaterialArraysComeFromLuaListsOfTheirKind) {
    Run(R"(material = Engine.Material("Default")
        host:MaterialSetFloatArray(material, "_Weights", {0.5, 2, 4})
        host:MaterialSetColorArray(material, "_Tints", {Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 0.5)})
        host:MaterialSetVectorArray(material, "_Offsets", {Engine.Vector4(1, 2, 3, 4)}))");
    const std::pair<const char*, const char*> cases[] = {
        {"#material:GetFloatArray('_Weights') .. ' ' .. material:GetFloatArray('_Weights')[3]", "3 4.0"},
        {"material:GetColorArray('_Tints')[2].a", "0.5"},
        {"material:GetVectorArray('_Offsets')[1].w", "4.0"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;

    EXPECT_THAT(ErrorOf("host:MaterialSetColorArray(material, '_Tints', {Engine.Color(1, 1, 1, 1), 3})"),
                HasSubstr("MaterialSetColorArray"));
    EXPECT_THAT(ErrorOf("host:MaterialSetFloatArray(material, '_Weights', {1, {}})"),
                HasSubstr("MaterialSetFloatArray"));
    EXPECT_THAT(ErrorOf("host:MaterialSetVectorArray(material, '_Offsets', {Engine.Color(1, 1, 1, 1)})"),
                HasSubstr("MaterialSetVectorArray"));
    EXPECT_EQ(Run("return #material:GetColorArray('_Tints')"), "2") << "a refused list changes nothing";
    EXPECT_EQ(ErrorOf("host:MaterialSetFloatArray(nil, '_Weights', {1})"), "");
}

// Guards against a font the scripts cannot reach from a text, and against SetTextFont changing it.
TEST_F(RenderScript, FontsShowTheirCharacterTableAndSetTextFontOnlyReadsIt) {
    auto* font = engine::Font::BuiltIn();
    if (!font) GTEST_SKIP() << "no system font";
    font->GetGlyph(U'A', {.size = 20});
    auto& label = engine::SceneObject::Create("Title")->AddComponent<engine::Label>();
    label.SetFont(font);
    label.SetText("unchanged");
    Run("text = Engine.SceneObject.Find('Title'):GetComponent(Engine.Text)");

    const std::pair<const char*, const char*> cases[] = {
        {"text.font.name ~= '' and text.font.familyName ~= ''", "true"},
        {"text.font:HasCharacter('A') and text.font:HasCharacter(0x4E2D)", "true"},
        {"text.font:HasCharacter(-1)", "false"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
    EXPECT_EQ(Run(R"(for _, info in ipairs(text.font.characterInfo) do
            if info.index == 65 and info.size == 20 then return info.advance > 0 and info.glyphWidth > 0 end
        end)"),
              "true");

    EXPECT_EQ(ErrorOf("host:SetTextFont(text); host:SetTextFont(nil)"), "");
    EXPECT_EQ(label.GetFont(), font);
    EXPECT_EQ(label.Text(), "unchanged");
    label.SetFont(nullptr);
    EXPECT_EQ(ErrorOf("host:SetTextFont(text)"), "") << "a text without a font does nothing";
}

}  // namespace
