#include "host/foundation/resource_manager.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_assets.h"
#include "engine/text/font.h"
#include "host/foundation/build_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace host;

namespace {

struct Builtins : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{},
                              engine::AppPaths{.builtin = folder.Path(), .appData = folder.Path()}};
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    std::vector<std::string> errors;
    int sink = 0;

    void SetUp() override {
        engine::Platform::Install(&platform);
        BuildManager::GetInstance();  // leaves the editor resource mode
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }
    void Write(const std::string& path, std::string_view text) {
        const auto file = folder / "Resources" / path;
        std::filesystem::create_directories(file.parent_path());
        base::WriteFileAtomically(file, text);
    }
};

}  // namespace

// Guards against retrying a missing resource on every request.
TEST_F(Builtins, MissingPathIsTriedOnce) {
    EXPECT_EQ(ResourceManager::GetResource<engine::TextAsset>("Config/Start"), nullptr);
    Write("Config/Start.json", "{}");
    EXPECT_EQ(ResourceManager::GetResource<engine::TextAsset>("Config/Start"), nullptr);
    Write("Config/Other.json", "{}");
    auto* other = ResourceManager::GetResource<engine::TextAsset>("Config/Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ResourceManager::GetResource("Config/Other"), other);  // loaded once
}

TEST_F(Builtins, PrefabKeysAreLowerCasedAndFallBackToBuiltins) {
    Write("ui/popup.prefab", R"({"name": "Popup"})");
    auto* popup = PrefabManager::GetPrefab("UI/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name(), "Popup");
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(PrefabManager::GetPrefab("UI/Missing"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "预制体资源(ui/missing)不存在，请检查资源路径是否正确");
}

// Keys are lower-cased but the package keeps its authors' capitals: the built-in loader must not
// care about letter case, while an exact match still wins over a near one.
TEST_F(Builtins, BuiltInLookupsIgnoreLetterCase) {
    engine::RegisterTextureAssets();
    Write("Prefabs/WeakNetPanel.prefab", R"({"name": "WeakNetPanel"})");
    Write("UI/Icons/Coin.prefab", R"({"name": "Upper"})");
    Write("UI/Icons/coin.prefab", R"({"name": "Lower"})");
    const auto png = engine::EncodePng(1, 1, std::vector<engine::Color32>{{255, 0, 0, 255}});
    Write("Icons/Gem.png", std::string(png.begin(), png.end()));

    const std::pair<std::function<engine::Object*()>, std::string_view> found[] = {
        {[] { return PrefabManager::GetPrefab("Prefabs/WeakNetPanel"); }, "WeakNetPanel"},
        {[] { return PrefabManager::GetPrefab("ui/icons/coin"); }, "Lower"},
        {[] { return SpriteManager::GetSprite("Icons/Gem"); }, "Gem"},
        {[] { return engine::Resources::Load<engine::SceneObject>("UI/Icons/Coin"); }, "Upper"},
    };
    for (const auto& [lookup, name] : found) {
        auto* object = lookup();
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->Name(), name);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Builtins, ClearKeepsGenericTemplatesAndTheFirstAddStays) {
    auto* first = engine::SceneObject::CreateTemplate("First");
    auto* second = engine::SceneObject::CreateTemplate("Second");
    PrefabManager::AddPrefab("Coin", first);
    PrefabManager::AddPrefab("coin", second);
    PrefabManager::AddGenericPrefab("Frame", second);
    EXPECT_EQ(PrefabManager::GetPrefab("COIN"), first);
    PrefabManager::Clear();
    EXPECT_EQ(PrefabManager::GetPrefab("frame"), second);
    EXPECT_EQ(PrefabManager::GetPrefab("coin"), nullptr);

    BuildManager::ResMode = ResMode::Editor;
    EXPECT_EQ(PrefabManager::GetPrefab("frame"), nullptr);  // the editor mode has no registries
}

// Sprites and fonts once had no registry; all three share the lookup rules and name what is missing.
TEST_F(Builtins, SpriteAndFontRegistriesFollowThePrefabRules) {
    engine::RegisterTextureAssets();
    const auto png = engine::EncodePng(1, 1, std::vector<engine::Color32>{{255, 0, 0, 255}});
    Write("icons/coin.png", std::string(png.begin(), png.end()));
    auto* coin = SpriteManager::GetSprite("Icons/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(errors.empty());
    SpriteManager::AddGenericSprite("Spare", coin);
    SpriteManager::Clear();
    EXPECT_EQ(SpriteManager::GetSprite("SPARE"), coin);

    const std::pair<std::function<engine::Object*()>, std::string_view> missing[] = {
        {[] { return PrefabManager::GetPrefab("UI/NoPrefab"); }, "预制体资源(ui/noprefab)"},
        {[] { return SpriteManager::GetSprite("UI/NoSprite"); }, "精灵资源(ui/nosprite)"},
        {[] { return FontManager::GetFont("UI/NoFont"); }, "字体资源(ui/nofont)"},
    };
    for (const auto& [lookup, prefix] : missing) {
        errors.clear();
        EXPECT_EQ(lookup(), nullptr) << prefix;
        ASSERT_EQ(errors.size(), 1u) << prefix;
        EXPECT_EQ(errors[0], std::string(prefix) + "不存在，请检查资源路径是否正确");
    }
}
