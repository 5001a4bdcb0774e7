/*
 * Checks how AssetManager looks up bundles and the assets inside them, and how ObjectUtils builds
 * scene objects from templates held in those bundles. The lookup tests put bundle files in place
 * with the fixture's Download or Ship, register them with LoadBundleSync, and only then ask for
 * assets by path. Failed lookups are judged by the lines gathered in errors, whose exact text is
 * part of what is tested. The object tests also need a SceneRoot object before the call, since
 * that is where new objects go when no parent is given.
 */
#include "asset_fixture.h"
#include "engine/content/text_asset.h"
#include "host/core/scene_manager.h"
#include "host/foundation/object_utils.h"

using host::AssetManager;
using testing_support::AssetFixture;

using AssetLookup = AssetFixture;

TEST_F(AssetLookup, DefaultBundlesAreToldApartByNameOnly) {
    // The word may stand anywhere in the name, but its letter case counts: the capital in
    // "Default_x" is enough to fail.
    EXPECT_TRUE(AssetManager::IsDefaultBundle("mydefaultpack"));
    EXPECT_FALSE(AssetManager::IsDefaultBundle("Default_x"));
}

TEST_F(AssetLookup, FindsAssetsByRelativePathAndKeepsTheFirstBundle) {
    // Both bundles hold the same path, so only the text tells them apart. "ui" is loaded first and
    // must go on answering for the path after "ui2" is loaded.
    Download("ui", Bundle({{"assets/hotassets/hotres/ui/icon.png", "first"}}));
    Download("ui2", Bundle({{"assets/hotassets/hotres/ui/icon.png", "second"}}));
    ASSERT_NE(manager->LoadBundleSync("ui", true), nullptr);
    ASSERT_NE(manager->LoadBundleSync("ui2", true), nullptr);
    // The caller's path leaves out the assets/hotassets/hotres/ folder and differs in letter case
    // from the bundle's entry, so the lookup has to bridge both.
    auto* asset = engine::ObjectCast<engine::TextAsset>(
        manager->GetAsset("UI/Icon.png", engine::TextAsset::StaticType()));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), "first");
    EXPECT_TRUE(manager->HasAsset("UI/Icon.png", engine::TextAsset::StaticType()));

    // The mode alone hides the asset: the test released no bundle, yet the path found above now
    // gives no asset.
    UseResMode(host::ResMode::Editor);
    EXPECT_FALSE(manager->HasAsset("UI/Icon.png", engine::TextAsset::StaticType()));
    EXPECT_EQ(manager->GetAsset("UI/Icon.png", engine::TextAsset::StaticType()), nullptr);
}

TEST_F(AssetLookup, MissingBundlesAndMappingsLogOneLineEach) {
    EXPECT_EQ(manager->GetBundle("nothing"), nullptr);
    // Asserted rather than expected, because reading errors[0] from an empty list would be
    // undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "AB包资源(nothing)不存在，请检查资源路径是否正确");
    EXPECT_EQ(manager->GetAsset2Bundle("assets/x"), "");
    EXPECT_EQ(errors.back(), "AB资源名-AB包名映射(assets/x)不存在，请检查资源路径是否正确");
}

TEST_F(AssetLookup, ReleaseForgetsTheBundleAndItsPaths) {
    Download("shop", Bundle({{"assets/hotassets/hotres/shop/a.json", "{}"}}));
    // This name contains "default", so it counts as a default bundle and must survive the release
    // of "shop" below.
    Download("default_shop", Bundle({{"assets/hotassets/hotres/shop/b.json", "{}"}}));
    manager->LoadBundleSync("shop", true);
    manager->LoadBundleSync("default_shop", true);
    // Releasing a name that was never loaded must leave the registered bundles alone.
    manager->ReleaseBundle("unknown", true);
    EXPECT_TRUE(manager->HasBundle("shop"));
    manager->ReleaseBundle("shop", true);
    EXPECT_FALSE(manager->HasBundle("shop"));
    EXPECT_FALSE(manager->HasBundleAsset("assets/hotassets/hotres/shop/a.json"));
    EXPECT_TRUE(manager->HasDefaultBundle());
    // Releasing the whole dictionary takes the default bundles with it, and the engine itself must
    // then hold no loaded bundle.
    manager->ReleaseBundleDict(true);
    EXPECT_FALSE(manager->HasDefaultBundle());
    EXPECT_TRUE(engine::AssetBundle::AllLoaded().empty());
}

TEST_F(AssetLookup, SyncLoadWithoutCacheDoesNotRegister) {
    Ship("plain", Bundle({{"assets/a.txt", "a"}}));
    auto* first = manager->LoadBundleSync("plain", false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(manager->HasBundle("plain"));
    auto* second = manager->LoadBundleSync("plain", false);
    ASSERT_NE(second, nullptr);
    // Without registration there is nothing to reuse, so the second load of the same name makes a
    // separate bundle with its own id.
    EXPECT_NE(first->Id(), second->Id());
}

TEST_F(AssetLookup, DesignListKeepsEmptyPathsAndOrder) {
    std::filesystem::create_directories(folder / "EditorUse");
    base::WriteFileAtomically(
        folder / "EditorUse/LuaScriptConfig.xml",
        std::string_view(R"(<Configs><Config Path="a.lua"/><Config Path="b.lua"/><Config/></Configs>)"));
    AssetManager::LoadDesignConfig();
    // The element without a Path still takes a place as an empty string, so three elements give
    // three entries in document order.
    EXPECT_EQ(AssetManager::DesignConfigList, (std::vector<std::string>{"a.lua", "b.lua", ""}));
    EXPECT_TRUE(AssetManager::ContainDesignConfig("b.lua"));
    EXPECT_FALSE(AssetManager::ContainDesignConfig("B.lua"));
}

TEST_F(AssetLookup, CreateObjInstantiatesTheTemplateUnderSceneRoot) {
    Download(
        "ui",
        Bundle({{"assets/hotassets/hotres/ui/panel.prefab", R"({"name": "Panel", "position": [1, 2, 3]})"},
                {"assets/hotassets/hotres/ui/notes.txt", "text"}}));
    manager->LoadBundleSync("ui", true);
    auto* root = engine::SceneObject::Create("SceneRoot");
    // With no parent given, the new object is attached to SceneRoot, which therefore has to exist
    // before this call.
    auto& panel = host::ObjectUtils::CreateObj("UI/Panel.prefab", nullptr, -1);
    EXPECT_EQ(panel.Parent(), &root->GetTransform());
    EXPECT_EQ(panel.Owner().Name(), "Panel");
    EXPECT_EQ(panel.localPosition, (base::Vector3{1, 2, 3}));
    // A found asset that is not a template counts as none: nothing is created.
    EXPECT_THROW(host::ObjectUtils::CreateObj("UI/notes.txt", nullptr, -1), base::ArgumentError);
}

// Guards against the template being looked for anywhere but the current scene's folder, and
// against the template's pose being copied when the caller did not ask for it.
TEST_F(AssetLookup, CreateObjFullPathTakesTheTemplateFromTheCurrentScenesFolder) {
    Download(
        "main",
        Bundle({{"assets/hotassets/main/prefabs/shop.prefab", R"({"name": "Shop", "position": [1, 2, 3]})"},
                {"assets/hotassets/hotres/prefabs/shop.prefab", R"({"name": "Elsewhere"})"}}));
    manager->LoadBundleSync("main", true);
    // CurScene picks the folder: "Main" and "Shop" lead to
    // assets/hotassets/main/prefabs/shop.prefab, not to the entry under hotres.
    engine::SceneObject::Create("Scenes")->AddComponent<host::Custom::SceneManager>().CurScene = "Main";
    auto* root = engine::SceneObject::Create("SceneRoot");
    // The root is moved away from the origin so that a kept world position and a copied local one
    // give different numbers.
    root->GetTransform().localPosition = {100, 0, 0};
    // This child takes sibling index 0, so an object added after it without a chosen index must
    // report 1.
    engine::SceneObject::Create("First")->GetTransform().SetParent(&root->GetTransform(), false);

    auto& shop = host::ObjectUtils::CreateObjFullPath("Shop", nullptr, false, -1);
    EXPECT_EQ(shop.Owner().Name(), "Shop");
    EXPECT_EQ(shop.Parent(), &root->GetTransform());
    EXPECT_EQ(shop.GetSiblingIndex(), 1);                       // -1 leaves it where it was put
    // The template stands at x = 1 and the root at x = 100, so keeping the world position needs a
    // local x of 1 - 100 = -99.
    EXPECT_EQ(shop.localPosition, (base::Vector3{-99, 2, 3}));  // the world pose kept
    // With the flag true the template's own local position is taken over, so the root's offset no
    // longer shows in the numbers.
    EXPECT_EQ(host::ObjectUtils::CreateObjFullPath("Shop", nullptr, true, 0).localPosition,
              (base::Vector3{1, 2, 3}));
    EXPECT_THROW(host::ObjectUtils::CreateObjFullPath("Missing", nullptr, true, -1), base::ArgumentError);
}

// The list's bundles are taken in the file's order, not sorted by name.
TEST_F(AssetLookup, SkeletonListIsReadInDocumentOrder) {
    // The names run against the alphabet, and neither bundle exists, so each one logs an error and
    // the order of the errors shows the order of reading.
    Download("default_datas",
             Bundle({{"assets/hotassets/hotres/default/datas/config/gameanddefaultspine.json",
                      R"({"zeta_pack": 1, "alpha_pack": 1})"}}));
    ASSERT_NE(manager->LoadBundleSync("default_datas", true), nullptr);
    // Lines logged while the list's own bundle was loading would spoil the exact comparison below.
    errors.clear();
    manager->ReloadDefaultAndGameSpine();
    EXPECT_EQ(errors, (std::vector<std::string>{"AB包资源(zeta_pack)不存在，请检查资源路径是否正确",
                                                "AB包资源(alpha_pack)不存在，请检查资源路径是否正确"}));
}
