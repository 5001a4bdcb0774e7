#include "engine/app/runtime.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() {
        // A 20 by 20 floor with a wall across the middle that leaves a way round at both ends.
        NavMeshGeometry geometry;
        geometry.AddPlane({0, 0, 0}, {20, 20});
        geometry.AddBox({0, 1, 0}, {1, 2, 12});
        NavMesh::SetActive(NavMesh::Build(geometry));
    }
    ~NavigationTest() override { NavMesh::SetActive(nullptr); }

    NavMeshAgent& Agent(base::Vector3 at) {
        auto* object = SceneObject::Create("Agent");
        object->GetTransform().SetPosition(at);
        return object->AddComponent<NavMeshAgent>();
    }

    ManualClock clock;
    Runtime runtime{clock};
};

TEST_F(NavigationTest, AgentWalksRoundAnObstacleAndArrives) {
    auto& agent = Agent({-5, 0, 0});
    agent.SetSpeed(4);
    agent.SetStoppingDistance(0.1f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // Round the wall is at least its half length twice over.
    EXPECT_GT(agent.RemainingDistance(), 12);
    bool crossedWall = false;
    for (int frame = 0; frame < 600 && !agent.HasArrived(); ++frame) {
        clock.Advance(1.0 / 30);
        runtime.Step();
        const auto at = agent.GetTransform().Position();
        crossedWall = crossedWall || (std::abs(at.x) < 0.5f && std::abs(at.z) < 6);
    }
    EXPECT_TRUE(agent.HasArrived());
    EXPECT_FALSE(crossedWall);
    const auto end = agent.GetTransform().Position();
    EXPECT_LT(std::hypot(end.x - 5, end.z), 0.2f);
}

// Guards the answers for an agent or a target off the mesh: false and an invalid path, no move.
TEST_F(NavigationTest, OffTheMeshIsAnErrorAnswer) {
    auto& stray = Agent({50, 0, 50});
    EXPECT_FALSE(stray.IsOnNavMesh());
    EXPECT_FALSE(stray.SetDestination({5, 0, 0}));
    EXPECT_EQ(stray.PathStatus(), NavPathStatus::Invalid);
    auto& agent = Agent({-5, 0, 0});
    EXPECT_FALSE(agent.SetDestination({80, 0, 0}));
    EXPECT_FALSE(agent.Warp({80, 0, 80}));
    EXPECT_THROW(agent.SetDestination({std::nanf(""), 0, 0}), base::ArgumentError);
    EXPECT_THROW(agent.SetSpeed(-1), base::ArgumentError);
    clock.Advance(0.5);
    runtime.Step();
    EXPECT_EQ(stray.GetTransform().Position(), (base::Vector3{50, 0, 50}));

    NavMesh::SetActive(nullptr);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
}

TEST_F(NavigationTest, RefusesGeometryItCannotBuild) {
    NavMeshGeometry empty;
    EXPECT_THROW(NavMesh::Build(empty), base::ArgumentError);
    NavMeshGeometry geometry;
    EXPECT_THROW(geometry.AddBox({0, 0, 0}, {1, 0, 1}), base::ArgumentError);
    EXPECT_THROW(geometry.AddPlane({std::nanf(""), 0, 0}, {1, 1}), base::ArgumentError);
    geometry.AddPlane({0, 0, 0}, {10, 10});
    EXPECT_THROW(NavMesh::Build(geometry, {.agentRadius = 0}), base::ArgumentError);
}

}  // namespace
