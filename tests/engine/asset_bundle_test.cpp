/*
 * Packs a script and a prefab into a bundle in memory, then loads it back both directly and
 * through an asynchronous load. Each test sets up a clock and a runtime before it touches a
 * bundle. The loaded assets are tied to their bundle, so unloading it is what ends them.
 */
#include "engine/content/asset_bundle.h"
#include "engine/app/runtime.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/component_registry.h"
#include "engine/content/text_asset.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

base::Bytes SampleBundle() {
    BundleWriter writer;
    writer.Add("assets/hotassets/luascriptpack/gamemain.lua.txt", base::ToBytes("return {}"));
    writer.Add("assets/hotassets/hotres/ui/panel.prefab", base::ToBytes(R"({"name": "Panel"})"));
    return writer.Finish();
}

}  // namespace

TEST(AssetBundle, LoadsAssetsOnDemandAndByType) {
    ManualClock clock;
    Runtime runtime(clock);
    auto* bundle = AssetBundle::LoadFromMemory(SampleBundle(), "hotbundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 2u);
    // The mixed-case path must find the asset stored under lower case, and the lower-case request
    // below must return this same object rather than a second copy.
    auto* script = bundle->LoadAsset<TextAsset>("Assets/HotAssets/LuaScriptPack/GameMain.lua.txt");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Text(), "return {}");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("assets/hotassets/luascriptpack/gamemain.lua.txt"), script);
    // The path exists and is already loaded, but as text; asking for another type gives null
    // instead of a miscast object.
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("assets/hotassets/luascriptpack/gamemain.lua.txt"), nullptr);
    auto* panel = bundle->LoadAsset<SceneObject>("assets/hotassets/hotres/ui/panel.prefab");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsTemplate());

    // Unloading with its objects leaves no asset of the bundle alive.
    Handle<Object> scriptHandle(script), panelHandle(panel);
    bundle->Unload(true);
    EXPECT_FALSE(scriptHandle);
    EXPECT_FALSE(panelHandle);
    EXPECT_TRUE(AssetBundle::AllLoaded().empty());
}

TEST(AssetBundle, DamagedDataGivesNoBundle) {
    ManualClock clock;
    Runtime runtime(clock);
    auto bytes = SampleBundle();
    bytes.resize(100);
    // Damage shows up as a null bundle, not as an exception. The asynchronous form still returns a
    // load object, and only its Bundle() is null.
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "broken"), nullptr);
    auto load = AssetBundle::LoadFromMemoryAsync(bytes, "broken");
    EXPECT_EQ(load->Bundle(), nullptr);
    auto good = AssetBundle::LoadFromMemoryAsync(SampleBundle(), "good");
    auto* bundle = good->Bundle();  // waits for the read
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(good->IsDone());
    EXPECT_EQ(good->Progress(), 1.0f);
}
