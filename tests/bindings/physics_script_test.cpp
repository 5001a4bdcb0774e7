#include "base/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scene_object.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"
#include "script_fixture.h"

namespace {

using testing_support::ScriptFixture;

class PhysicsScript : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        host::RegisterComponentTypes();
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame(1.0 / 60);
    }
};

// A falling body reports enter, stay and exit to a script, which may destroy its object inside
// its own callback.
TEST_F(PhysicsScript, FallingBodyReportsEnterStayAndExit) {
    Run(R"(
        heard = {}
        local function hear(what) if heard[#heard] ~= what then heard[#heard + 1] = what end end
        local ground = Engine.SceneObject("Ground")
        ground:AddComponent(Engine.BoxCollider).size = Engine.Vector3(20, 1, 20)
        ground.transform.position = Engine.Vector3(0, -0.5, 0)
        box = Engine.SceneObject("Box")
        box.transform.position = Engine.Vector3(0, 2, 0)
        body = box:AddComponent(Engine.Rigidbody)
        box:AddComponent(Engine.BoxCollider)
        local events = box:AddComponent(Engine.ContactEvents)
        events.onCollisionEnter = function(c) hear("enter " .. c.gameObject.name) end
        events.onCollisionStay = function(c) hear("stay") end
        events.onCollisionExit = function(c)
            hear("exit")
            Engine.Object.DestroyImmediate(box)
        end
    )");
    Seconds(1.5);
    Run("body.velocity = Engine.Vector3(0, 8, 0)");
    Seconds(0.3);
    EXPECT_EQ(Run("return table.concat(heard, ',')"), "enter Ground,stay,exit");
    EXPECT_EQ(Run("return Engine.SceneObject.Find('Box') == nil"), "true");
    const auto hit = Run(R"(
        local hit = Engine.Physics.Raycast(Engine.Vector3(0, 3, 0), Engine.Vector3(0, -1, 0))
        return hit.gameObject.name .. " " .. string.format("%.2f", hit.distance))");
    EXPECT_EQ(hit, "Ground 3.00");
}

TEST_F(PhysicsScript, TwoDimensionalContactsAndRaycasts) {
    Run(R"(
        heard = {}
        local floor = Engine.SceneObject("Floor")
        floor:AddComponent(Engine.EdgeCollider2D).points = {Engine.Vector2(-10, 0), Engine.Vector2(10, 0)}
        local ball = Engine.SceneObject("Ball")
        ball.transform.position = Engine.Vector3(0, 1, 0)
        ball:AddComponent(Engine.Rigidbody2D)
        ball:AddComponent(Engine.CircleCollider2D).radius = 0.25
        ball:AddComponent(Engine.ContactEvents).onCollisionEnter2D = function(c) heard[#heard + 1] = c.gameObject.name end
    )");
    Seconds(1);
    EXPECT_EQ(Run("return table.concat(heard, ',')"), "Floor");
    EXPECT_EQ(
        Run("return Engine.Physics2D.Raycast(Engine.Vector2(5, 5), Engine.Vector2(0, -1)).gameObject.name"),
        "Floor");
}

// Bad input from a script is a Lua error naming what was wrong, never a crash in a library.
TEST_F(PhysicsScript, BadInputIsAScriptError) {
    Run(R"(
        thing = Engine.SceneObject("Thing")
        body = thing:AddComponent(Engine.Rigidbody)
        box = thing:AddComponent(Engine.BoxCollider)
        poly = thing:AddComponent(Engine.PolygonCollider2D)
    )");
    const std::pair<const char*, const char*> cases[] = {
        {"box.size = Engine.Vector3(0, 1, 1)", "box size"},
        {"body.velocity = Engine.Vector3(0/0, 0, 0)", "velocity must be finite"},
        {"poly.points = {Engine.Vector2(0, 0), Engine.Vector2(1, 1), Engine.Vector2(2, 2)}", "no area"},
        {"Engine.Physics.Raycast(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 0))", "must not be zero"},
        {"thing:AddComponent(Engine.NavMeshAgent):SetDestination(Engine.Vector3(1/0, 0, 0))", "finite"},
    };
    for (const auto& [chunk, message] : cases)
        EXPECT_NE(ErrorOf(chunk).find(message), std::string::npos) << chunk;
    Seconds(0.1);
}

// An agent walks round an obstacle and arrives.
TEST_F(PhysicsScript, AgentWalksRoundAnObstacleAndArrives) {
    Run(R"(
        local geometry = Engine.NavMeshGeometry()
        geometry:AddPlane(Engine.Vector3(0, 0, 0), Engine.Vector2(20, 20))
        geometry:AddBox(Engine.Vector3(0, 1, 0), Engine.Vector3(1, 2, 12))
        mesh = Engine.NavMesh.Build(geometry)
        local walker = Engine.SceneObject("Walker")
        walker.transform.position = Engine.Vector3(-5, 0, 0)
        agent = walker:AddComponent(Engine.NavMeshAgent)
        agent.speed = 6
        agent.stoppingDistance = 0.1
        offMesh = Engine.SceneObject("Stray"):AddComponent(Engine.NavMeshAgent)
        offMesh.transform.position = Engine.Vector3(40, 0, 40)
    )");
    EXPECT_EQ(Run("return agent:SetDestination(Engine.Vector3(5, 0, 0))"), "true");
    EXPECT_EQ(Run("return agent.pathStatus == Engine.NavMeshPathStatus.PathComplete"), "true");
    EXPECT_EQ(Run("return agent.remainingDistance > 12"), "true");
    EXPECT_EQ(Run("return offMesh:SetDestination(Engine.Vector3(5, 0, 0))"), "false");
    EXPECT_EQ(Run("return offMesh.pathStatus == Engine.NavMeshPathStatus.PathInvalid"), "true");
    Seconds(4);
    EXPECT_EQ(Run("return agent.hasArrived"), "true");
    EXPECT_EQ(Run("local p = agent.transform.position return string.format('%.1f %.1f', p.x, p.z)"),
              "5.0 0.0");
    engine::NavMesh::SetActive(nullptr);
}

// The scripts' helpers over the same: a collider-event component and a navigation helper.
TEST_F(PhysicsScript, ColliderEventAndNavMeshHelperServeTheScripts) {
    Run(R"(
        heard = {}
        local ground = Engine.SceneObject("Ground")
        ground:AddComponent(Engine.BoxCollider).size = Engine.Vector3(20, 1, 20)
        ground.transform.position = Engine.Vector3(0, -0.5, 0)
        local box = Engine.SceneObject("Box")
        box.transform.position = Engine.Vector3(0, 2, 0)
        box:AddComponent(Engine.Rigidbody)
        box:AddComponent(Engine.BoxCollider)
        events = box:AddComponent(Host.ColliderEvent)
        events:RegisterCollisionListener(function(c) heard[#heard + 1] = "enter " .. c.gameObject.name end)
    )");
    Seconds(1.5);
    EXPECT_EQ(Run("return table.concat(heard, ',')"), "enter Ground");

    Run(R"(
        local geometry = Engine.NavMeshGeometry()
        geometry:AddPlane(Engine.Vector3(0, 0, 30), Engine.Vector2(10, 10))
        Engine.NavMesh.Build(geometry)
        local walker = Engine.SceneObject("Walker")
        walker.transform.position = Engine.Vector3(-3, 0, 30)
        walker:AddComponent(Engine.NavMeshAgent)
        helper = walker:AddComponent(Host.NavMeshHelper)
        helper:SetSpeed(6)
        helper.stoppingDistance = 0.2
    )");
    EXPECT_EQ(Run("return helper:SetDestination(3, 0, 30)"), "true");
    EXPECT_EQ(Run("return helper:IsArriveDest()"), "false");
    EXPECT_EQ(Run("return Host.LuaToMonoHelper.GetNavMeshHelperComponentToLua(helper.gameObject) == helper"),
              "true");
    Seconds(2);
    EXPECT_EQ(Run("return helper:IsArriveDest()"), "true");

    // The Lua host's null-tolerant operations over the same agent and a body.
    engine::SceneObject::Create("host")->AddComponent<host::HotfixedManager>();
    Run(R"(host = Host.HotfixedManager.Instance
        walker = helper.gameObject
        host:SetNavMeshAgentSpeed(walker, 3)
        local faller = Engine.SceneObject("Faller")
        faller.transform.position = Engine.Vector3(0, 10, 0)
        fallerBody = faller:AddComponent(Engine.Rigidbody)
        faller:AddComponent(Engine.SphereCollider)
        host:SetUserGravity(fallerBody, false)
        host:AddForce(fallerBody, Engine.Vector3(0, 0, 5), Engine.ForceMode.VelocityChange))");
    EXPECT_EQ(Run("return host:GetNavMeshAgentSpeed(walker)"), "3.0");
    EXPECT_EQ(Run("host:SetLayer(walker, 'UI') return walker.layer"), "5");
    EXPECT_NE(Run("return select(2, pcall(host.SetLayer, host, walker, 'Clouds'))").find("no layer is named"),
              std::string::npos);
    EXPECT_EQ(Run("return host:GetNavMeshAgentSpeed(nil)"), "-1.0");
    EXPECT_EQ(Run("return host:NavMeshAgentisOnNavMesh(walker)"), "true");
    EXPECT_EQ(Run("return host:GetNavMeshComponent(walker) ~= nil and host:GetNavMeshComponent(nil) == nil"),
              "true");
    EXPECT_EQ(Run("return host:SetNavMeshAgentStop(walker, true) and host:GetNavMeshAgentStop(walker)"),
              "true");
    Seconds(0.5);
    EXPECT_EQ(Run("local v = fallerBody.velocity return string.format('%.1f %.1f', v.y, v.z)"), "0.0 5.0");
    // Drag slows it; the ray cast answers through its callback.
    Run("host:SetRigidBodyDrag(fallerBody, 1)");
    Seconds(1);
    EXPECT_EQ(Run("return fallerBody.velocity.z < 3"), "true");
    EXPECT_EQ(Run(R"(local answer
        host:PhysicsRayCast(Engine.Ray(Engine.Vector3(0, 3, 30), Engine.Vector3(0, -1, 0)), function(hit, info)
            answer = tostring(hit) end)
        host:PhysicsRayCast(Engine.Ray(Engine.Vector3(0, 3, 0), Engine.Vector3(0, -1, 0)), function(hit, info)
            answer = answer .. " " .. tostring(hit) .. " " .. info.gameObject.name end)
        return answer)"),
              "false true Box");  // the box from above rests on the ground there
    engine::NavMesh::SetActive(nullptr);
}

// Once its object is gone the helper has arrived and has nothing left to reset, stop or resume;
// the other operations still name the destroyed object.
TEST_F(PhysicsScript, NavMeshHelperOfADestroyedObjectHasArrived) {
    Run(R"(
        local walker = Engine.SceneObject("Walker")
        walker:AddComponent(Engine.NavMeshAgent)
        helper = walker:AddComponent(Host.NavMeshHelper)
        Engine.Object.DestroyImmediate(walker)
    )");
    const std::pair<const char*, const char*> cases[] = {
        {"return helper:IsArriveDest()", "true"},
        {"helper:ResetPath() return 'quiet'", "quiet"},
        {"helper:StopNavigation() return 'quiet'", "quiet"},
        {"helper:ResumeNavigation() return 'quiet'", "quiet"},
        {"return Host.NavMeshHelper.IsArriveDest(helper)", "true"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
    EXPECT_NE(ErrorOf("helper:SetSpeed(2)").find("destroyed"), std::string::npos);
    EXPECT_NE(ErrorOf("Host.NavMeshHelper.IsArriveDest('walker')").find("NavMeshHelper"), std::string::npos);
}

}  // namespace
