#include "host/foundation/object_utils.h"
#include "base/error.h"
#include "base/log.h"
#include "engine/app/random.h"
#include "engine/app/runtime.h"
#include "engine/content/instantiate.h"
#include "host/foundation/base_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace host;
using engine::SceneObject;

namespace {

struct Marker : engine::Component {
    REELHOST_OBJECT(Marker, engine::Component)
};

struct SceneHelpers : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    static SceneObject& Child(SceneObject& parent, const std::string& name) {
        auto* child = SceneObject::Create(name);
        child->GetTransform().SetParent(&parent.GetTransform(), false);
        return *child;
    }
};

struct Record {
    std::string name;
    std::vector<int> items;
    static constexpr auto Fields() {
        return std::tuple{base::Field{"name", &Record::name}, base::Field{"items", &Record::items}};
    }
};

}  // namespace

TEST_F(SceneHelpers, CloneGoesUnderSceneRootWithTheTemplatesPoseAndName) {
    auto& sceneRoot = *SceneObject::Create("SceneRoot");
    sceneRoot.GetTransform().localPosition = {100, 0, 0};
    auto* prefab = SceneObject::CreateTemplate("Banner");
    prefab->GetTransform().localPosition = {1, 2, 3};
    Child(sceneRoot, "Existing");

    auto& clone = ObjectUtils::CloneObj(prefab, nullptr, 0);
    EXPECT_EQ(clone.Parent(), &sceneRoot.GetTransform());
    EXPECT_EQ(clone.localPosition, (base::Vector3{1, 2, 3}));
    EXPECT_EQ(clone.Owner().Name(), "Banner");
    EXPECT_EQ(clone.GetSiblingIndex(), 0);
    EXPECT_EQ(ObjectUtils::CloneObj(prefab, nullptr, -1).GetSiblingIndex(), 2);  // -1 leaves it last
    EXPECT_THROW(ObjectUtils::CloneObj(nullptr, nullptr, -1), base::ArgumentError);
}

// Guards against the component forms answering like the transform form for a missing object.
TEST_F(SceneHelpers, ChildTestsTellMissingObjectsApart) {
    auto& root = *SceneObject::Create("Root");
    Child(root, "A");
    EXPECT_TRUE(ObjectUtils::IsNullOrNoChild(static_cast<engine::Transform*>(nullptr)));
    EXPECT_FALSE(ObjectUtils::IsNullOrNoChild(static_cast<SceneObject*>(nullptr)));
    EXPECT_FALSE(ObjectUtils::IsNullOrNoChild(static_cast<engine::Component*>(nullptr)));
    EXPECT_FALSE(ObjectUtils::IsNullOrNoChild(&root));
    const std::pair<int, bool> indexes[] = {{-1, false}, {0, true}, {1, false}};
    for (const auto& [index, has] : indexes)
        EXPECT_EQ(ObjectUtils::HasChild(&root.GetTransform(), index), has);
    EXPECT_EQ(ObjectUtils::TryGetChildCmpt<Marker>(&root, 1), nullptr);
    auto* marker = ObjectUtils::TryGetChildCmpt<Marker>(&root, 0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(ObjectUtils::TryGetChildCmpt<Marker>(&root.GetTransform(), 0),
              marker);  // found, not added again
}

TEST_F(SceneHelpers, SearchChildHonoursItsDepth) {
    auto& root = *SceneObject::Create("Root");
    auto& a = Child(root, "A");
    auto& deep = Child(Child(a, "B"), "Target");
    auto& b = Child(root, "C");
    Child(b, "Target");
    EXPECT_EQ(ObjectUtils::SearchChild(root.GetTransform(), "A/B/Target", 0), &deep.GetTransform());
    EXPECT_EQ(ObjectUtils::SearchChild(root.GetTransform(), "Target", 0), nullptr);
    EXPECT_EQ(ObjectUtils::SearchChild(root.GetTransform(), "Target", 1), &b.GetTransform().GetChild(0));
    EXPECT_EQ(ObjectUtils::SearchChild(root.GetTransform(), "Target", -1),
              &deep.GetTransform());  // first child first
    EXPECT_EQ(ObjectUtils::SearchChild(root.GetTransform(), "", -1), nullptr);
}

TEST_F(SceneHelpers, WalksSkipTheObjectItselfExceptForLayers) {
    auto& root = *SceneObject::Create("Root");
    auto& a = Child(root, "A");
    Child(a, "B");
    ObjectUtils::SetAllChildActive(&root, false);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_FALSE(a.ActiveSelf());
    ObjectUtils::SetAllChildLayer(&root, 5);
    EXPECT_EQ(root.layer, 5);
    EXPECT_EQ(a.GetTransform().GetChild(0).Owner().layer, 5);
    std::vector<std::string> visited;
    ObjectUtils::SetAllChild(root.GetTransform(),
                             [&](SceneObject* object) { visited.push_back(object->Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B"}));
    EXPECT_THROW(
        ObjectUtils::SetAllChild(root.GetTransform(), [](SceneObject*) { throw base::Error("stop"); }),
        base::Error);
    ObjectUtils::SetAllChildScale(nullptr, {});  // nothing for a missing object
}

TEST_F(SceneHelpers, DestructionIsDeferredAndListsAreEmptied) {
    auto& root = *SceneObject::Create("Root");
    Child(root, "A");
    Child(root, "B");
    ObjectUtils::DestroyAllChild(root);
    EXPECT_EQ(root.GetTransform().ChildCount(), 2);
    Frame();
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);

    std::vector<engine::Handle<SceneObject>> list{SceneObject::Create("X"), SceneObject::Create("Y")};
    const auto x = list[0];
    ObjectUtils::Destroy(&list);
    EXPECT_TRUE(list.empty());
    ObjectUtils::Destroy(nullptr);
    Frame();
    EXPECT_FALSE(x);

    SceneObject::Create("M")->AddComponent<Marker>();
    auto* inactive = SceneObject::Create("Off");
    inactive->AddComponent<Marker>();
    inactive->SetActive(false);
    ObjectUtils::DestroyAllTypeGameObjects<Marker>(true);
    EXPECT_EQ(SceneObject::Find("M"), nullptr);
    EXPECT_TRUE(engine::Handle<SceneObject>(inactive));  // only active objects
}

TEST(ObjectUtils, ParsesUseTheInvariantFormat) {
    EXPECT_EQ(ObjectUtils::OV_int_Parse("abc"), 0);
    EXPECT_EQ(ObjectUtils::OV_int_Parse(" -12 "), -12);
    EXPECT_EQ(ObjectUtils::OV_int_Parse("3000000000"), 0);
    EXPECT_EQ(ObjectUtils::OV_l_Parse("3000000000"), 3000000000);
    EXPECT_EQ(ObjectUtils::OV_f_Parse("1,234.5"), 1234.5f);
    EXPECT_EQ(ObjectUtils::OV_d_Parse("2,5"), 25.0);  // the comma groups thousands, never a decimal point
    EXPECT_EQ(ObjectUtils::OV_d_Parse("1e3"), 1000.0);
    EXPECT_TRUE(ObjectUtils::OV_b_Parse("tRUe"));
    EXPECT_FALSE(ObjectUtils::OV_b_Parse("1"));
}

// Guards against a shallow copy: the clone must not share its members with the original.
TEST(ObjectUtils, CloneCopiesByDeclaredFields) {
    auto original = std::make_shared<Record>(Record{"a", {1, 2}});
    auto copy = ObjectUtils::Clone(original);
    ASSERT_NE(copy, original);
    copy->items.push_back(3);
    EXPECT_EQ(original->items.size(), 2u);
    EXPECT_EQ(copy->name, "a");
    EXPECT_EQ(ObjectUtils::Clone(std::shared_ptr<Record>()), nullptr);
}

TEST(BaseUtils, RandomPicksFollowTheirRules) {
    engine::Random::InitState(7);
    EXPECT_EQ(BaseUtils::GetRandIndex({0, 0}), 1);  // the draw equals the total
    EXPECT_EQ(BaseUtils::GetRandIndex({}), -1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(BaseUtils::GetRandIndex({0, 5, 0}) >= 1, true);
    auto shuffled = BaseUtils::GenerateRandArray(20);
    std::sort(shuffled.begin(), shuffled.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shuffled[static_cast<std::size_t>(i)], i);
    const std::vector<int> items{4, 5};
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(BaseUtils::Contains(items, BaseUtils::GetRandItem(items)));
    EXPECT_THROW(BaseUtils::GetRandItem(std::vector<int>{}), base::ArgumentError);
}

TEST(BaseUtils, SearchesAndCounts) {
    const std::vector<std::string> words{"a", "b", "b"};
    EXPECT_EQ(BaseUtils::FindStringItem(words, "b"), 1);
    EXPECT_EQ(BaseUtils::FindStringItem(words, "B"), -1);  // ordinal
    EXPECT_TRUE(BaseUtils::ContainAtLeastOneItem(words, {"x", "a"}));
    EXPECT_FALSE(BaseUtils::ContainAtLeastOneItem(words, {}));
    EXPECT_TRUE(BaseUtils::ListIsNullOrEmpty<int>(nullptr));
    EXPECT_EQ(BaseUtils::GetKBValue(1500), 1.5);
    const std::map<std::string, int> dict{{"k", 3}};
    EXPECT_EQ(BaseUtils::TryGet(dict, "k"), 3);
    EXPECT_EQ(BaseUtils::TryGet(dict, "z"), 0);
}

// Guards against a destroyed object reading as present.
TEST_F(SceneHelpers, NullTestsSeeDestroyedObjects) {
    auto* object = SceneObject::Create("A");
    const engine::Handle<SceneObject> handle(object);
    EXPECT_FALSE(BaseUtils::IsNull(handle));
    EXPECT_TRUE(BaseUtils::IsActive(handle));
    runtime.DestroyNow(object);
    EXPECT_TRUE(BaseUtils::IsNull(handle));
    EXPECT_TRUE(BaseUtils::IsGameObjectNull(handle));
    EXPECT_FALSE(BaseUtils::IsActive(handle));
}
