#include "host/foundation/object_pool.h"
#include "base/error.h"
#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "host/foundation/build_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace host;
using engine::SceneObject;

namespace {

struct Pool : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{},
                              engine::AppPaths{.builtin = folder.Path(), .appData = folder.Path()}};
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    SceneObject* parent = nullptr;

    void SetUp() override {
        engine::Platform::Install(&platform);
        BuildManager::GetInstance();
        std::filesystem::create_directories(folder / "Resources");
        base::WriteFileAtomically(folder / "Resources/coin.prefab", std::string_view(R"({"name": "Coin"})"));
        parent = SceneObject::Create("Pools");
    }
    void TearDown() override { engine::Platform::Install(nullptr); }
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
};

}  // namespace

TEST_F(Pool, EmptyPoolRefillsWithTheRememberedCount) {
    int initialised = 0;
    auto& prefab =
        ObjectPool::Preload("coin", &parent->GetTransform(), 5, [&](SceneObject*) { ++initialised; });
    EXPECT_EQ(prefab.Parent(), &parent->GetTransform());
    EXPECT_FALSE(prefab.Owner().ActiveSelf());
    EXPECT_EQ(initialised, 6);  // the template and five copies
    std::vector<SceneObject*> taken;
    taken.reserve(5);
    for (int i = 0; i < 5; ++i) taken.push_back(ObjectPool::GetObject("coin", true));
    EXPECT_TRUE(ObjectPool::PoolDict().at("coin").empty());
    auto* sixth = ObjectPool::GetObject("coin", false);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(ObjectPool::PoolDict().at("coin").size(), 4u);  // refilled with five, one handed out
    EXPECT_TRUE(taken[0]->ActiveSelf());
    EXPECT_FALSE(sixth->ActiveSelf());
    EXPECT_EQ(sixth->GetTransform().Parent(), &parent->GetTransform());

    EXPECT_TRUE(ObjectPool::Preload("coin", 2, nullptr, {}));
    EXPECT_EQ(ObjectPool::PoolDict().at("coin").size(), 5u);  // the first amount wins
}

// The package keeps its authors' capitals while the template registry asks in lower case.
TEST_F(Pool, PreloadFindsABuiltInTemplateWhosePathHasCapitals) {
    std::filesystem::create_directories(folder / "Resources/Prefabs");
    base::WriteFileAtomically(folder / "Resources/Prefabs/WeakNetPanel.prefab",
                              std::string_view(R"({"name": "WeakNetPanel"})"));
    auto& prefab = ObjectPool::Preload("Prefabs/WeakNetPanel", &parent->GetTransform(), 2, {});
    EXPECT_EQ(prefab.Owner().Name(), "Prefabs/WeakNetPanel");
    EXPECT_EQ(ObjectPool::PoolDict().at("Prefabs/WeakNetPanel").size(), 2u);
    EXPECT_NE(ObjectPool::GetObject("WeakNetPanel", true), nullptr);  // the "Prefabs/" fallback
}

// Guards against taking from an empty list when a name was first preloaded with 0 copies.
TEST_F(Pool, RememberedCountOfZeroGivesNothing) {
    auto* prefab = SceneObject::Create("Gem");
    EXPECT_TRUE(ObjectPool::Preload("Gem", 0, prefab, {}));
    EXPECT_EQ(ObjectPool::GetObject("Gem", true), nullptr);
    EXPECT_EQ(ObjectPool::GetObject("Gem", true), nullptr);
}

TEST_F(Pool, UnknownNameGivesNothingAndOnlyStoresAnEmptyList) {
    EXPECT_EQ(ObjectPool::GetObject("Nothing", true), nullptr);
    EXPECT_TRUE(ObjectPool::PoolDict().at("Nothing").empty());
    EXPECT_TRUE(ObjectPool::PrefabDict().empty());
    EXPECT_TRUE(ObjectPool::PreloadDict().empty());
    EXPECT_THROW(ObjectPool::Preload("Nothing", nullptr, 1, {}), base::ArgumentError);
}

TEST_F(Pool, RecycledObjectGoesToThePoolOfItsCurrentName) {
    ObjectPool::Preload("coin", &parent->GetTransform(), 1, {});
    auto* object = ObjectPool::GetObject("coin", true);
    object->GetTransform().SetParent(nullptr);
    object->GetTransform().localPosition = {5, 5, 5};
    ObjectPool::RecycleObject(*object);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(object->GetTransform().localPosition, (base::Vector3{}));
    ObjectPool::RecycleObject(*object);
    EXPECT_EQ(ObjectPool::PoolDict().at("coin").size(), 2u);  // listed twice

    // An inactive object of a name without a template stays as it is (an active one would be
    // found by name and become its own template).
    object->SetName("renamed");
    object->GetTransform().SetParent(nullptr);
    ObjectPool::RecycleObject(*object);
    EXPECT_EQ(object->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(ObjectPool::PoolDict().contains("renamed"));
}

TEST_F(Pool, ReleaseForgetsEverythingAndLooksTheTemplateUpAgain) {
    ObjectPool::Preload("Coin", 3, SceneObject::Create("Coin"), {});
    ObjectPool::Release();
    EXPECT_TRUE(ObjectPool::PoolDict().empty());
    auto* again = ObjectPool::GetObject("Coin", true);  // the active object named Coin
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(ObjectPool::PoolDict().at("Coin").empty());  // refilled with 1: the count was forgotten
    EXPECT_EQ(ObjectPool::PreloadDict().at("Coin"), 1);
}

// Guards against a destroyed template being used for a refill, and a destroyed copy blocking the pool.
TEST_F(Pool, DestroyedObjectsAreNoticedWhereTheyAreUsed) {
    auto* prefab = SceneObject::Create("Star");
    ObjectPool::Preload("Star", 2, prefab, {});
    runtime.DestroyNow(ObjectPool::PoolDict().at("Star").front().TryGet());
    EXPECT_THROW(ObjectPool::GetObject("Star", true), base::DestroyedError);
    EXPECT_NE(ObjectPool::GetObject("Star", true), nullptr);
    runtime.DestroyNow(prefab);
    EXPECT_FALSE(ObjectPool::Preload("Star", 2, nullptr, {}));
    EXPECT_EQ(ObjectPool::GetObject("Star", true), nullptr);
}
