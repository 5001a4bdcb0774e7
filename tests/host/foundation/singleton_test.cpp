#include "host/foundation/singleton.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

struct Counter : Singleton<Counter> {
    int count = 0;
};

struct Keeper : SingletonUtils<Keeper> {
    REELHOST_OBJECT(Keeper, engine::Component)
};

struct ComponentSingleton : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
};

}  // namespace

// Guards against Destroy() tearing down an object that someone still holds, and against the next
// access handing out the forgotten one.
TEST(Singleton, DestroyForgetsButHoldersKeepAWorkingObject) {
    auto first = Counter::InstancePtr();
    EXPECT_EQ(&Counter::Instance(), first.get());
    EXPECT_EQ(&Counter::GetInstance(), first.get());
    Counter::Instance().Destroy();
    first->count = 5;  // still usable
    auto second = Counter::InstancePtr();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->count, 0);
}

// Guards against a second component replacing the instance, and against a destroyed instance
// reading as present.
TEST_F(ComponentSingleton, FirstLiveComponentIsTheInstanceAndAnyDestructionForgetsIt) {
    EXPECT_EQ(Keeper::Instance(), nullptr);  // never made on demand
    auto& first = engine::SceneObject::Create("A")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &first);
    auto* secondObject = engine::SceneObject::Create("B");
    secondObject->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &first);

    runtime.DestroyNow(secondObject);
    EXPECT_EQ(Keeper::Instance(), nullptr);  // even though the first still lives

    auto& third = engine::SceneObject::Create("C")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), &third);
}
