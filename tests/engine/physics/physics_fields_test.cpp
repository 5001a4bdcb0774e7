// Physics and navigation components in templates: their settings are read, copied by
// Instantiate, and a value their setters would refuse fails the template.
#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_reader.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

struct PhysicsFields : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    void SetUp() override {
        RegisterPhysicsComponents();
        RegisterNavigationComponents();
    }
};

TEST_F(PhysicsFields, TemplatesSetThemAndInstantiateCopiesThem) {
    auto* crate = TemplateReader::ReadTemplate(R"({"name": "Crate", "components": [
        {"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 1, 1]},
        {"type": "CapsuleCollider", "radius": 0.25, "height": 1},
        {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
        {"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5, "isStopped": true}]})",
                                               "crate.prefab");
    auto& copy = Instantiate(*crate);
    for (auto* object : {crate, &copy}) {
        const auto* body = object->GetComponent<Rigidbody>();
        EXPECT_EQ(body->Mass(), 3);
        EXPECT_EQ(body->Drag(), 0.5f);
        EXPECT_FALSE(body->UsesGravity());
        const auto* box = object->GetComponent<BoxCollider>();
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_EQ(box->Center().y, 1);
        EXPECT_EQ(box->Size().x, 2);
        EXPECT_EQ(object->GetComponent<CapsuleCollider>()->Height(), 1);
        EXPECT_EQ(object->GetComponent<Rigidbody2D>()->BodyType(), BodyType2D::Kinematic);
        EXPECT_EQ(object->GetComponent<PolygonCollider2D>()->Points().size(), 3u);
        const auto* agent = object->GetComponent<NavMeshAgent>();
        EXPECT_EQ(agent->Speed(), 5);
        EXPECT_EQ(agent->StoppingDistance(), 0.5f);
        EXPECT_TRUE(agent->IsStopped());
    }
}

TEST_F(PhysicsFields, ValuesTheSettersRefuseFailTheTemplate) {
    const std::string cases[] = {
        R"({"type": "BoxCollider", "size": [0, 1, 1]})",
        R"({"type": "SphereCollider", "radius": -1})",
        R"({"type": "CapsuleCollider", "radius": 2, "height": 1})",
        R"({"type": "Rigidbody", "mass": 0})",
        R"({"type": "Rigidbody", "drag": -1})",
        R"({"type": "Rigidbody2D", "bodyType": 7})",
        R"({"type": "CircleCollider2D", "radius": 0})",
        R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]]})",
        R"({"type": "EdgeCollider2D", "points": [[0, 0], [0, 0]]})",
        R"({"type": "NavMeshAgent", "speed": -2})",
    };
    for (const auto& component : cases) {
        try {
            TemplateReader::ReadTemplate(R"({"name": "Bad", "components": [)" + component + "]}",
                                         "bad.prefab");
            ADD_FAILURE() << component;
        } catch (const base::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.prefab"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
