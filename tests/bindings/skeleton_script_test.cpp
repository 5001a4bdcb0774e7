// The skeleton manager as the scripts drive it: a bundle's skeleton played by key, a label bound to
// one of its slots, a world skeleton given a clip, and the faults a script can make.
#include "engine/content/bundle_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_assets.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/ui_system.h"
#include "host/assets/asset_manager.h"
#include "host/presentation/skeleton/skeleton_types.h"
#include "host/presentation/skeleton/spine_manager.h"
#include "script_fixture.h"

#include <gmock/gmock.h>

namespace {

struct SkeletonScript : testing_support::DrawnScriptFixture {
    void SetUp() override {
        DrawnScriptFixture::SetUp();
        engine::RegisterTextureAssets();
        host::RegisterSkeletonTypes();
        host::BuildManager::ResMode = host::ResMode::Download;
        host::SpineManager::Clear();

        // A bundle the asset manager knows, holding one skeleton under a "/spines/" folder.
        const std::string folder = "assets/hotassets/hotres/game/spines/arm/";
        engine::BundleWriter writer;
        writer.Add(folder + "arm.png", engine::Texture2D("arm", 64, 32).EncodeToPng());
        writer.Add(folder + "arm_skeletondata.asset", base::AsBytes(skeleton_testing::kArm));
        auto* bundle = engine::AssetBundle::LoadFromMemory(writer.Finish(), "game");
        auto& assets = engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::AssetManager>();
        assets.AddBundle("game", bundle);
        for (const auto& name : bundle->GetAllAssetNames()) assets.AddAsset2Bundle(name, "game");
    }
};

TEST_F(SkeletonScript, PlaysABundleSkeletonWithALabelOnASlot) {
    Run(R"(
        local root = Engine.SceneObject("Canvas")
        root:AddComponent(Engine.Canvas)
        Host.SpineManager.TryLoadSpine("game/spines/arm")
        spine = Host.SpineManager.PlaySpine("Game/Spines/Arm", "blink", Engine.Vector3(0, 0, 0), root.transform)
        Host.SpineManager.AddAniamtion(spine, "wave", true)
        local node = Engine.SceneObject("price")
        node.transform:SetParent(root.transform, false)
        label = node:AddComponent(Engine.Text)
        Host.SpineManager.BindToSpineSlot(node, spine, "hand", true)
        faded = false
        Host.SpineManager.SpineDoAlpha(spine, 0.25, 0.5, function() faded = true end)
    )");
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Run("return spine.name"), "game/spines/arm");
    EXPECT_EQ(Run("return faded"), "true");
    EXPECT_EQ(Run("return spine:GetComponent(Engine.SkeletonGraphic):CurrentAnimation(0)"), "blink");
    EXPECT_EQ(Run("return Host.SpineManager.SpineGetAnimationDuration('game/spines/arm', 'move')"), "2.0");
    // Two thirds through "blink": the label sits on the hand and has taken the slot's fading alpha.
    EXPECT_EQ(Run("return math.floor(label.transform.localPosition.x + 0.5)"), "100");
    EXPECT_THAT(Run("return label.color.a"), testing::StartsWith("0.3"));
    Run("Host.SpineManager.UnBindFromSpineSlot(label.gameObject)");
    Frame();
    EXPECT_EQ(Run("return label.gameObject:GetComponent(Host.SlotFollowerGraphic)"), "nil");
}

TEST_F(SkeletonScript, GivesAWorldObjectASkeletonAndQueuesTheClip) {
    Run(R"(
        local node = Engine.SceneObject("hero")
        Host.SpineManager.Play3DSpine(node.transform, "game/spines/arm", "arm", "move")
        Host.SpineManager.Play3DSpine(nil, "game/spines/arm", "arm", "move")
        world = node:GetComponent(Engine.SkeletonRenderer)
    )");
    Frame();
    EXPECT_EQ(Run("return world:CurrentAnimation(0)"), "move");
    EXPECT_EQ(Run("return world:IsValid()"), "true");
}

TEST_F(SkeletonScript, AScriptFaultIsALuaErrorNamingIt) {
    EXPECT_THAT(ErrorOf(R"(Host.SpineManager.PlaySpine("game/spines/leg", Engine.Vector3(0, 0, 0)))"),
                testing::HasSubstr("game/spines/leg"));
    EXPECT_THAT(
        ErrorOf(R"(Host.SpineManager.SpinePlayAnimations("game/spines/arm", {}, Engine.Vector3(0, 0, 0)))"),
        testing::HasSubstr("at least one"));
    EXPECT_THAT(ErrorOf(R"(Host.SpineManager.Play3DSpine(Engine.SceneObject("x").transform, "a", "b", "c"))"),
                testing::HasSubstr("a/b"));
}

// A parent, world object or bundle that is gone counts as none, as nil does: the instance goes
// under the instance root, the world form does nothing, and a gone bundle has no keys to forget.
TEST_F(SkeletonScript, AGoneParentOrWorldObjectCountsAsNone) {
    Run(R"(
        local canvas = Engine.SceneObject("Canvas")
        canvas:AddComponent(Engine.Canvas)
        local root = Engine.SceneObject("SpineRoot")
        root.transform:SetParent(canvas.transform, false)
        rootRect = Engine.RectTransform.Of(root)
        Host.SpineManager.TryLoadSpine("game/spines/arm")
        local gone = Engine.SceneObject("gone")
        gone.transform:SetParent(canvas.transform, false)
        goneTransform = gone.transform
        Engine.Object.DestroyImmediate(gone)
        local M, V = Host.SpineManager, Engine.Vector3(0, 0, 0)
        placed = {
            M.PlaySpine("game/spines/arm", V, goneTransform),
            M.PlaySpine("game/spines/arm", "wave", V, goneTransform, -1, false),
            M.SpinePlayAnimations("game/spines/arm", {"blink", "wave"}, V, goneTransform),
        }
        M.Play3DSpine(goneTransform, "game/spines/arm", "arm", "move")
        local bundle = Engine.SceneObject.Find("GameRunTimeModule"):GetComponent(Host.AssetManager):GetBundle("game")
        M.AddBundleNameDict(bundle, "game/spines/arm")
        Engine.Object.DestroyImmediate(bundle)
        M.RemoveBundleNameList(bundle)
    )");
    EXPECT_EQ(Run("return Host.SpineManager.HasSpineData('game/spines/arm')"), "true");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Run("return placed[" + std::to_string(i) + "].transform.parent == rootRect"), "true") << i;
}

// The slot follower's found parts reach the scripts, as objects or nil.
TEST_F(SkeletonScript, ASlotFollowerShowsWhatItFound) {
    Run(R"(
        local canvas = Engine.SceneObject("Canvas")
        canvas:AddComponent(Engine.Canvas)
        Host.SpineManager.TryLoadSpine("game/spines/arm")
        spine = Host.SpineManager.PlaySpine("game/spines/arm", Engine.Vector3(0, 0, 0), canvas.transform)
        local node = Engine.SceneObject("price")
        node.transform:SetParent(canvas.transform, false)
        label = node:AddComponent(Engine.Text)
        Host.SpineManager.BindToSpineSlot(node, spine, "hand", true)
        follower = node:GetComponent(Host.SlotFollowerGraphic)
        loose = Engine.SceneObject("loose"):AddComponent(Host.SlotFollowerGraphic)
    )");
    Frame();
    const std::pair<const char*, const char*> cases[] = {
        {"follower.valid", "true"},
        {"follower.TxtCmpt == label", "true"},
        {"follower.ImgCmpt", "nil"},
        {"follower.skeletonTransform == spine.transform", "true"},
        {"follower.skeletonTransformIsParent", "true"},
        {"loose.valid", "false"},
        {"loose.skeletonTransform", "nil"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
}

}  // namespace
