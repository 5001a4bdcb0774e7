#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "host/core/component_types.h"
#include "host/presentation/camera/shake_camera.h"
#include "script_fixture.h"

#include <gmock/gmock.h>

namespace {

struct TimelineScript : testing_support::ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        host::RegisterComponentTypes();
    }
    engine::SceneObject& Object(const char* name) {
        auto* object = engine::SceneObject::Find(name);
        if (!object) throw std::runtime_error(name);
        return *object;
    }
};

// One timeline with each of the seven custom clips: the scripts hear from the animated-object,
// sprite and pause clips; the hide, placement, time-scale and shake clips act on the scene.
constexpr std::string_view sevenClips = R"(
    local control = Host.TimeLineControl
    seen = {}
    control.SetAnimObjCallback(function(object) seen[#seen + 1] = "anim " .. object.name end)
    control.RegisterTimeLineCallback(function(renderer, index) seen[#seen + 1] = "sprite " .. index end)
    control.SetTimeLinePuseCallback(function(index) seen[#seen + 1] = "pause " .. index end)
    control.SetSpcialIndex(3)
    control.SetTagetGameObject(5, Engine.SceneObject("Dynamic"))

    local camera = Engine.SceneObject("Main Camera")
    local shake = camera:AddComponent(Host.ShakeCamera)
    local step = Host.ShakeCameraData()
    step.shakeType, step.dealy, step.duration, step.power = 2, 0, 0.3, 0.25
    shake.List[#shake.List + 1] = step

    local intro = Engine.TimelineAsset("Intro")
    local track = intro:AddTrack("Custom")
    local anim = Host.TimeLineAnimationAsset()
    anim.animationObj = Engine.SceneObject("Hero")
    track:AddClip(0, 0.5, anim)
    local hide = Host.TimelineGetGameObject()
    hide.renderObj, hide.index = Engine.SceneObject("Hidden"), 3
    track:AddClip(0.1, 0.1, hide)
    local sprite = Host.TimeLineGetRendSprite()
    sprite.spriteRender, sprite.index = Engine.SceneObject("Sprite"):AddComponent(Engine.SpriteRenderer), 4
    track:AddClip(0.2, 0.1, sprite)
    local slow = Host.TimeLineScaleTimeAsset()
    slow.isOpen, slow.scaleValue = true, 0.5
    track:AddClip(0.3, 0.3, slow)
    track:AddClip(0.4, 0.1, Host.TimeLineShakeCamera())
    local place = Host.CustromTimeLine.TimeLineLoadAsset()
    place.parent, place.targetPos, place.index = Engine.SceneObject("Parent"), Engine.Vector3(1, 2, 3), 5
    track:AddClip(0, 0.1, place)
    local pause = Host.CustromTimeLine.TimeLinePuseAsset()
    pause.index = 9
    track:AddClip(0.7, 0.1, pause)

    local director = Engine.SceneObject("Director")
    director:AddComponent(Engine.TimelinePlayer)
    timeline = director:AddComponent(Host.Timeline)
    timeline.asset[1] = intro
    ended = 0
    timeline:AddEndAction(function(player) ended = ended + 1 end)
    timeline:playTimeLine(0)
)";

}  // namespace

TEST_F(TimelineScript, ATimelineRunsTheSevenCustomClipsAndShakesTheCamera) {
    Run(sevenClips);
    const engine::Handle<engine::SceneObject> hidden(Object("Hidden"));
    EXPECT_EQ(Object("Dynamic").GetTransform().Parent(), &Object("Parent").GetTransform());
    EXPECT_EQ(Object("Dynamic").GetTransform().localPosition, (base::Vector3{1, 2, 3}));

    bool shook = false, slowed = false;
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.05);
        shook = shook || Object("Main Camera").GetTransform().Position() != base::Vector3{};
        slowed = slowed || runtime.TimeScale() == 0.5f;
    }
    EXPECT_TRUE(shook);
    EXPECT_TRUE(slowed);
    EXPECT_FALSE(Object("Main Camera").GetComponent<host::ShakeCamera>()->IsPlaying());
    EXPECT_EQ(Object("Main Camera").GetTransform().Position(), (base::Vector3{}));
    EXPECT_EQ(runtime.TimeScale(), 1) << "tearing the graph down restores the time scale";
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(Run("return table.concat(seen, ', ') .. '; ended ' .. ended"),
              "anim Hero, sprite 4, pause 9; ended 1");
    EXPECT_THAT(ErrorOf("timeline:playTimeLine(1)"), testing::HasSubstr("playTimeLine"));
}

// The registry's Clear keeps what the next timeline still needs.
TEST_F(TimelineScript, ClearKeepsTheSpecialIndexesAndTheAnimatedObjectCallback) {
    Run(R"(
        local control = Host.TimeLineControl
        before = #control.GetSpcialIndex()
        control.SetSpcialIndex(3)
        control.SetSpcialIndex(3)
        control.SetAnimObjCallback(function() end)
        control.SetTimeLinePuseCallback(function() end)
        control.SetTagetGameObject(1, Engine.SceneObject("Owned"))
        control.Clear()
    )");
    Frame();
    EXPECT_EQ(Run(R"(
        local control = Host.TimeLineControl
        return #control.GetSpcialIndex() - before .. " " .. tostring(control.GetAnimObjCallback() ~= nil) .. " " ..
               tostring(control.GetTimeLinePuseCallback() ~= nil) .. " " .. tostring(control.GetTargetGameObjet(1)))"),
              "2 true false nil");
    EXPECT_EQ(engine::SceneObject::Find("Owned"), nullptr);
}

// The bad input of an object destroyed inside its own timeline callback, and inside its own
// animator callback: each ends quietly, what the timeline changed is put back, and frames go on.
TEST_F(TimelineScript, DestroyingTheOwnerInsideItsOwnCallbackIsSafe) {
    auto& bubble = *engine::SceneObject::Create("Bubble");
    bubble.AddComponent<engine::Animator>().SetController(engine::AnimatorController::FromJson(
        base::ParseJson(R"({"layers": [{"defaultState": "idle", "states": [{"name": "idle"}]}]})", "test"),
        "test"));
    Run(R"(
        local director = Engine.SceneObject("Director")
        director:AddComponent(Engine.TimelinePlayer)
        local timeline = director:AddComponent(Host.Timeline)
        local intro = Engine.TimelineAsset()
        local track = intro:AddTrack("Custom")
        local slow = Host.TimeLineScaleTimeAsset()
        slow.isOpen, slow.scaleValue = true, 0.25
        track:AddClip(0, 1, slow)
        local anim = Host.TimeLineAnimationAsset()
        anim.animationObj = director
        track:AddClip(0.1, 0.5, anim)
        timeline.asset[1] = intro
        Host.TimeLineControl.SetAnimObjCallback(function(object) Engine.Object.DestroyImmediate(object) end)
        timeline:playTimeLine(0)

        Engine.SceneObject.Find("Bubble"):GetComponent(Engine.Animator):AddStateBehaviour("idle", nil,
            function(animator) Engine.Object.DestroyImmediate(animator.gameObject) end, nil)
    )");
    EXPECT_EQ(runtime.TimeScale(), 0.25f);
    for (int frame = 0; frame < 10; ++frame) Frame(0.1);
    EXPECT_EQ(engine::SceneObject::Find("Director"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Bubble"), nullptr);
    EXPECT_EQ(runtime.TimeScale(), 1);
}

// The rig from the scripts: a higher priority takes over with a blend whose end the scripts hear.
TEST_F(TimelineScript, ACameraBlendReportsItsEnd) {
    Run(R"(
        local camera = Engine.SceneObject("Main Camera")
        camera:AddComponent(Engine.Camera)
        brain = camera:AddComponent(Engine.CameraBrain)
        brain.defaultBlend = Engine.CameraBlend(Engine.BlendStyle.EaseInOut, 0.5)
        local wide = Engine.SceneObject("Wide"):AddComponent(Engine.VirtualCamera)
        wide.lens = Engine.Lens(60, 5)
        ends = {}
        brain.blendFinished:AddListener(function(shot) ends[#ends + 1] = shot.gameObject.name end)
        helper = camera:AddComponent(Host.CineMachineHelper)
        moves = 0
        helper:SetCameraMoveEndCallback(function() moves = moves + 1 end)
    )");
    Frame(0.1);
    Run(R"(
        helper:BeginMove()
        local close = Engine.SceneObject("Close")
        close.transform.position = Engine.Vector3(0, 0, -10)
        local shot = close:AddComponent(Engine.VirtualCamera)
        shot.priority = 20
        shot.lens = Engine.Lens(30, 2)
    )");
    Frame(0.1);
    EXPECT_EQ(Run("return tostring(brain.isBlending) .. ' ' .. #ends"), "true 1");
    for (int frame = 0; frame < 6; ++frame) Frame(0.1);
    EXPECT_EQ(Run("return table.concat(ends, ' ') .. ' ' .. brain.activeVirtualCamera.gameObject.name"),
              "Wide Close Close");
    // The helper on the camera hears the end of the move it was told of, once, and reads the
    // brain's blend time.
    EXPECT_EQ(Run("return moves .. ' ' .. helper:GetBlendMoveTime()"), "1 0.5");
    EXPECT_EQ(Run("return Engine.SceneObject.Find('Main Camera'):GetComponent(Engine.Camera).fieldOfView"),
              "30.0");
}

// The trigger action from the scripts: a body falling through the zone boosts the shot while it is
// inside, and the boost goes once it has left.
TEST_F(TimelineScript, ATriggerActionBoostsItsShotWhileABodyIsInside) {
    Run(R"(
        shot = Engine.SceneObject("Close"):AddComponent(Engine.VirtualCamera)
        shot.priority = 5
        local zone = Engine.SceneObject("Zone")
        zone:AddComponent(Engine.BoxCollider).isTrigger = true
        action = zone:AddComponent(Engine.CameraTriggerAction)
        action.target = shot
        action.priorityBoost = 50
        local box = Engine.SceneObject("Box")
        box.transform.position = Engine.Vector3(0, 1.5, 0)
        box:AddComponent(Engine.Rigidbody)
        box:AddComponent(Engine.BoxCollider)
    )");
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60);
    EXPECT_EQ(Run("return shot.priority .. ' ' .. action.occupants"), "55 1");
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60);
    EXPECT_EQ(Run("return shot.priority .. ' ' .. action.occupants"), "5 0");
}
