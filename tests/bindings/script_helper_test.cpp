#include "bindings/script_fixture.h"
#include "engine/scene/scene_object.h"
#include "host/core/hotfixed_manager.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing_support::ScriptFixture;

namespace {

struct ScriptHelperTest : ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        Run("Helper = Host.LuaToMonoHelper; V3 = Engine.Vector3\n"
            "function Sum(v) return v.x + v.y + v.z end");
    }
};

}  // namespace

TEST_F(ScriptHelperTest, MeasuresSquaredDistances) {
    const std::pair<const char*, const char*> cases[] = {
        {"Helper.Distance(V3(0, 0, 0), V3(3, 4, 0))", "25.0"},
        {"Helper.CheckReachDest(1, 2, 3, 1, 2, 3, 0)", "true"},
        {"Helper.CheckReachDest(0, 0, 0, 3, 4, 0, 5)", "true"},
        {"Helper.CheckReachDest(0, 0, 0, 3, 4, 0, 4.9)", "false"},
        {"Helper.CheckReachDest(0, 0, 0, 3, 4, 0, 5) and Helper.tempVec3_2.y", "4.0"},
        {"Helper.CheckReachDest(nil, nil, 1)", "false"},
        {"Sum(Helper.GetPosition(nil)) + Sum(Helper.GetLocalPosition(nil))", "0.0"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected);
}

TEST_F(ScriptHelperTest, MovesAndParentsObjects) {
    Run(R"(parent = Engine.SceneObject("parent"); child = Engine.SceneObject("child")
        parent.transform.localPosition = V3(10, 0, 0)
        child.transform.localScale = V3(2, 2, 2)
        Helper.SetGameObjectParent(child, parent)
        Helper.SetGameObjectPosition(child, 1, 2, 3, false))");
    EXPECT_EQ(Run("return child.transform.parent == parent.transform"), "true");
    EXPECT_EQ(Run("return Sum(child.transform.localScale)"), "3.0") << "the parent resets the scale";
    EXPECT_EQ(Run("return Sum(Helper.GetPosition(child.transform))"), "16.0");
    EXPECT_EQ(Run("return Sum(Helper.tempVec3_1)"), "6.0");
    EXPECT_EQ(Run("return Helper.GetTransFormByGameObject(parent, 'child') == child.transform"), "true");
    EXPECT_EQ(Run("return Helper.GetTransformChildByIndex(parent.transform, 0) == child.transform"), "true");
    // A missing object is left alone, a NaN point is refused before it reaches the tree.
    EXPECT_EQ(
        ErrorOf("Helper.SetGameObjectPosition(nil, 1, 2, 3, true); Helper.SetGameObjectActive(nil, false)"),
        "");
    EXPECT_THAT(ErrorOf("Helper.SetGameObjectPosition(child, 0/0, 0, 0, true)"),
                HasSubstr("not a finite point"));
    EXPECT_THAT(ErrorOf("Helper.SetGameObjectPosition(child, V3(1, 1/0, 1), true)"),
                HasSubstr("not a finite point"));
    EXPECT_EQ(Run("return Sum(child.transform.localPosition)"), "6.0");
}

TEST_F(ScriptHelperTest, IsNullAnswersForDestroyedObjects) {
    Run("live = Engine.SceneObject('live'); gone = Engine.SceneObject('gone'); "
        "Engine.Object.DestroyImmediate(gone)");
    const std::pair<const char*, const char*> cases[] = {
        {"Host.VelloEngineObjectExtention.IsNull(nil)", "true"},
        {"Host.VelloEngineObjectExtention.IsNull(gone)", "true"},
        {"Host.VelloEngineObjectExtention.IsNull(live)", "false"},
        {"gone:IsNull()", "true"},
        {"live:IsNull()", "false"},
        {"live.transform:IsNull()", "false"},
        {"gone ~= nil", "true"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
}

TEST_F(ScriptHelperTest, CharacterInformationSettersChangeTheValuePassed) {
    engine::SceneObject::Create("host")->AddComponent<host::HotfixedManager>();
    Run(R"(host = Host.HotfixedManager.Instance; info = Engine.CharacterInfo()
        host:SetCharacterInfoSize(info, 14); host:SetCharacterInfoAdvance(info, 9)
        host:SetCharacterInfoGlyphWidth(info, 7); host:SetCharacterInfoGlyphHeight(info, 11)
        host:SetCharacterInfoVert(info, 1.5, -1000, -999.5, 4)
        info.minX = 5; host:SetCharacterInfoMinMax(info, -1000, -999, 3, 8))");
    const std::pair<const char*, const char*> cases[] = {
        {"info.size .. ',' .. info.advance .. ',' .. info.glyphWidth .. ',' .. info.glyphHeight",
         "14,9,7,11"},
        {"info.vertX .. ',' .. info.vertY .. ',' .. info.vertWidth .. ',' .. info.vertHeight",
         "1.5,0.0,-999.5,4.0"},
        {"info.minX .. ',' .. info.minY .. ',' .. info.maxX .. ',' .. info.maxY", "5,-999,3,8"},
        {"host:GetTextMeshProText(nil)", "nil"},
        {"host:GetAnimatorClips(Engine.SceneObject('plain'))", "nil"},
        {"host:GetAnimatorRunClip(nil)", "nil"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
}
