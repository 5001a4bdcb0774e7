#include "base/files.h"
#include "bindings/script_fixture.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_reader.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing_support::ScriptFixture;

namespace {

struct ScriptHelperTest : ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        Run("Helper = Host.LuaToMonoHelper; V3 = Engine.Vector3\n"
            "function Sum(v) return v.x + v.y + v.z end");
    }
};

}  // namespace

TEST_F(ScriptHelperTest, MeasuresSquaredDistances) {
    const std::pair<const char*, const char*> cases[] = {
        {"Helper.Distance(V3(0, 0, 0), V3(3, 4, 0))", "25.0"},
        {"Helper.CheckReachDest(1, 2, 3, 1, 2, 3, 0)", "true"},
        {"Helper.CheckReachDest(0, 0, 0, 3, 4, 0, 5)", "true"},
        {"Helper.CheckReachDest(0, 0, 0, 3, 4, 0, 4.9)", "false"},
        {"Helper.CheckReachDest(0, 0, 0, 3, 4, 0, 5) and Helper.tempVec3_2.y", "4.0"},
        {"Helper.CheckReachDest(nil, nil, 1)", "false"},
        {"Sum(Helper.GetPosition(nil)) + Sum(Helper.GetLocalPosition(nil))", "0.0"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected);
}

TEST_F(ScriptHelperTest, MovesAndParentsObjects) {
    Run(R"(parent = Engine.SceneObject("parent"); child = Engine.SceneObject("child")
        parent.transform.localPosition = V3(10, 0, 0)
        child.transform.localScale = V3(2, 2, 2)
        Helper.SetGameObjectParent(child, parent)
        Helper.SetGameObjectPosition(child, 1, 2, 3, false))");
    EXPECT_EQ(Run("return child.transform.parent == parent.transform"), "true");
    EXPECT_EQ(Run("return Sum(child.transform.localScale)"), "3.0") << "the parent resets the scale";
    EXPECT_EQ(Run("return Sum(Helper.GetPosition(child.transform))"), "16.0");
    EXPECT_EQ(Run("return Sum(Helper.tempVec3_1)"), "6.0");
    EXPECT_EQ(Run("return Helper.GetTransFormByGameObject(parent, 'child') == child.transform"), "true");
    EXPECT_EQ(Run("return Helper.GetTransformChildByIndex(parent.transform, 0) == child.transform"), "true");
    // A missing object is left alone, a NaN point is refused before it reaches the tree.
    EXPECT_EQ(
        ErrorOf("Helper.SetGameObjectPosition(nil, 1, 2, 3, true); Helper.SetGameObjectActive(nil, false)"),
        "");
    EXPECT_THAT(ErrorOf("Helper.SetGameObjectPosition(child, 0/0, 0, 0, true)"),
                HasSubstr("not a finite point"));
    EXPECT_THAT(ErrorOf("Helper.SetGameObjectPosition(child, V3(1, 1/0, 1), true)"),
                HasSubstr("not a finite point"));
    EXPECT_EQ(Run("return Sum(child.transform.localPosition)"), "6.0");
}

// Scripts name components as they see them; the host's own type names ("Label") differ.
TEST_F(ScriptHelperTest, RemovesAComponentByTheNameScriptsUse) {
    host::RegisterComponentTypes();
    Run(R"(local root = Engine.SceneObject("Canvas"); root:AddComponent(Engine.Canvas)
        holder = Engine.SceneObject("holder"); holder.transform:SetParent(root.transform, false)
        for _, t in ipairs({Engine.Text, Engine.Camera, Host.UIDrag}) do holder:AddComponent(t) end)");
    const std::pair<const char*, const char*> cases[] = {
        {"Text", "Text"}, {"Camera", "Camera"}, {"UIDrag", "UIDrag"}};
    for (const auto& [name, type] : cases) {
        Run(std::string("Helper.RemoveComponentByName(holder.transform, '") + name + "')");
        Frame();
        EXPECT_EQ(Run(std::string("return holder:GetComponent(Engine.") + type + " or Host." + type + ")"),
                  "nil")
            << name;
    }
    EXPECT_EQ(Run("return holder.transform ~= nil"), "true");  // the transform is never a candidate
    EXPECT_EQ(ErrorOf("Helper.RemoveComponentByName(holder.transform, 'Nothing') "
                      "Helper.RemoveComponentByName(nil, 'Text')"),
              "");
}

TEST_F(ScriptHelperTest, IsNullAnswersForDestroyedObjects) {
    Run("live = Engine.SceneObject('live'); gone = Engine.SceneObject('gone'); "
        "Engine.Object.DestroyImmediate(gone)");
    const std::pair<const char*, const char*> cases[] = {
        {"Host.VelloEngineObjectExtention.IsNull(nil)", "true"},
        {"Host.VelloEngineObjectExtention.IsNull(gone)", "true"},
        {"Host.VelloEngineObjectExtention.IsNull(live)", "false"},
        {"gone:IsNull()", "true"},
        {"live:IsNull()", "false"},
        {"live.transform:IsNull()", "false"},
        {"gone ~= nil", "true"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
}

TEST_F(ScriptHelperTest, CharacterInformationSettersChangeTheValuePassed) {
    engine::SceneObject::Create("host")->AddComponent<host::HotfixedManager>();
    Run(R"(host = Host.HotfixedManager.Instance; info = Engine.CharacterInfo()
        host:SetCharacterInfoSize(info, 14); host:SetCharacterInfoAdvance(info, 9)
        host:SetCharacterInfoGlyphWidth(info, 7); host:SetCharacterInfoGlyphHeight(info, 11)
        host:SetCharacterInfoVert(info, 1.5, -1000, -999.5, 4)
        info.minX = 5; host:SetCharacterInfoMinMax(info, -1000, -999, 3, 8))");
    const std::pair<const char*, const char*> cases[] = {
        {"info.size .. ',' .. info.advance .. ',' .. info.glyphWidth .. ',' .. info.glyphHeight",
         "14,9,7,11"},
        {"info.vertX .. ',' .. info.vertY .. ',' .. info.vertWidth .. ',' .. info.vertHeight",
         "1.5,0.0,-999.5,4.0"},
        {"info.minX .. ',' .. info.minY .. ',' .. info.maxX .. ',' .. info.maxY", "5,-999,3,8"},
        {"host:GetTextMeshProText(nil)", "nil"},
        {"host:GetAnimatorClips(Engine.SceneObject('plain'))", "nil"},
        {"host:GetAnimatorRunClip(nil)", "nil"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
}

// The controller file places the behaviours and the template adds the PlayerAnimator (before its
// animator): the scripts hear each copy's clip ends, once per visit, and its exits with no wiring
// of their own. A looping clip ends at 80 % of its first pass, another only at its end.
TEST_F(ScriptHelperTest, PlacedBehavioursReportClipEndsAndExitsToTheScripts) {
    host::RegisterComponentTypes();
    std::filesystem::create_directories(folder / "Builtin/Resources/Animators");
    base::WriteFileAtomically(folder / "Builtin/Resources/Animators/Hero.json", R"({
      "parameters": [{"name": "stop", "type": "trigger"}],
      "clips": [{"name": "attack", "length": 0.5}, {"name": "run", "length": 1, "loop": true}],
      "layers": [{"states": [
        {"name": "attack", "clip": "attack", "transitions": [{"to": "run", "exitTime": 1}],
         "behaviours": [{"type": "AnimatorMachineBehaviour", "clipName": "hit"}]},
        {"name": "run", "clip": "run", "transitions": [{"to": "idle", "conditions": [{"parameter": "stop"}]}],
         "behaviours": [{"type": "AnimatorMachineBehaviour", "clipName": "run", "isLoopAnimation": true}]},
        {"name": "idle"}]}]})");
    auto* prefab = engine::TemplateReader::ReadTemplate(R"({"name": "Hero", "components": [
        {"type": "PlayerAnimator"}, {"type": "Animator", "controller": "Animators/Hero"}]})",
                                                        "hero.prefab");
    engine::Instantiate(*prefab).SetName("A");
    engine::Instantiate(*prefab).SetName("B");
    Run(R"(seen, updates = {}, 0
        for _, name in ipairs({"A", "B"}) do
            local player = Helper.GetPlayerAnimatorComponentToLua(Engine.SceneObject.Find(name))
            player:SetAnimatorEndCallback(function(clip, what) seen[#seen + 1] = name .. ":" .. clip .. what end)
        end
        Helper.GetPlayerAnimatorComponentToLua(Engine.SceneObject.Find("A")):SetAnimatorUpdateCallback(
            function(clip) updates = updates + 1 end)
        function Seen() local text = table.concat(seen, " "); seen = {}; return text end)");
    const auto steps = [&](int count) {
        for (int i = 0; i < count; ++i) Frame(0.125);
        return Run("return Seen()");
    };
    EXPECT_EQ(steps(3), "") << "three quarters of the attack";
    EXPECT_EQ(steps(1), "A:hit4 A:hit1 B:hit4 B:hit1");
    EXPECT_EQ(Run("return updates"), "4");
    EXPECT_EQ(steps(6), "") << "three quarters of the first run";
    EXPECT_EQ(steps(1), "A:run4 B:run4");
    EXPECT_EQ(steps(8), "") << "a looping clip ends once per visit";

    Run(R"(local animator = Engine.SceneObject.Find("A"):GetComponent(Engine.Animator)
        animator:SetTrigger("stop"))");
    EXPECT_EQ(steps(1), "A:run1");
    Run(R"(Engine.SceneObject.Find("A"):GetComponent(Engine.Animator):Play("attack"))");
    EXPECT_EQ(steps(4), "A:hit4 A:hit1") << "a new visit ends again";

    // Destroyed inside its own callback: that copy goes quiet, the other goes on.
    Run(R"(Helper.GetPlayerAnimatorComponentToLua(Engine.SceneObject.Find("A")):SetAnimatorEndCallback(
            function() Engine.Object.DestroyImmediate(Engine.SceneObject.Find("A")) end)
        Engine.SceneObject.Find("A"):GetComponent(Engine.Animator):Play("attack")
        Engine.SceneObject.Find("B"):GetComponent(Engine.Animator):Play("attack"))");
    EXPECT_EQ(steps(5), "B:run1 B:hit4 B:hit1");
    EXPECT_EQ(engine::SceneObject::Find("A"), nullptr);
}

TEST_F(ScriptHelperTest, UvTimeWrapsAndBillboardHoldsItsAxis) {
    host::RegisterComponentTypes();
    Run(R"(uv = Engine.SceneObject("uv"):AddComponent(Host.SimpleUVAnimation)
        camera = Engine.SceneObject("Main Camera")
        camera.transform.rotation = Engine.Quaternion.Euler(10, 20, 30)
        board = Engine.SceneObject("board"):AddComponent(Host.BillBoard); board.Angle = 45)");
    for (int i = 0; i < 44; ++i) Frame(0.25);
    EXPECT_EQ(Run("return uv.customTime"), "1.0") << "11 s of a 10 s interval";
    const std::string angles = Run(R"(local e = board.transform.rotation.eulerAngles
        return string.format("%.1f %.1f %.1f", e.x, e.y, e.z))");
    EXPECT_EQ(angles, "10.0 20.0 45.0");
}

TEST_F(ScriptHelperTest, EffectSettingsHoldWhatIsSetAndRefuseBadValues) {
    host::RegisterComponentTypes();
    engine::SceneObject::Create("host")->AddComponent<host::HotfixedManager>();
    Run(R"(host = Host.HotfixedManager.Instance
        fx = Engine.SceneObject("fx")
        light = fx:AddComponent(Engine.Light)
        particles = fx:AddComponent(Engine.ParticleSystem)
        skin = fx:AddComponent(Engine.SkinnedMeshRenderer)
        skin.materials = {Engine.Material("UI/Default"), Engine.Material("UI/Default")}
        host:SetLightCullingMask(light, 6)
        host:SetMinMaxCurve(particles, Engine.MinMaxCurve(1.5)))");
    const std::pair<const char*, const char*> cases[] = {
        {"light.cullingMask", "6"},
        {"particles.startRotation.constant", "1.5"},
        {"#host:GetSkinMaterials(skin)", "2"},
        {"host:GetSkinMaterials(nil)", "nil"},
        {"Helper.GetParticleSystemComponentToLua(fx) == particles", "true"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Run(std::string("return ") + expression), expected) << expression;
    const std::pair<const char*, const char*> refused[] = {
        {"light.intensity = -1", "the intensity must lie in [0, 3.4e+38], not -1"},
        {"light.spotAngle = 0/0", "the spot angle must lie in [1, 179], not"},
        {"particles.maxParticles = -5", "below 0"},
        {"host:SetMinMaxCurve(particles, Engine.MinMaxCurve(1/0))", "the start rotation must lie in"},
    };
    for (const auto& [chunk, message] : refused) EXPECT_THAT(ErrorOf(chunk), HasSubstr(message)) << chunk;
    EXPECT_EQ(Run("return particles.startRotation.constant"), "1.5");
}

TEST_F(ScriptHelperTest, LineRendererDrawsAStripThroughItsPoints) {
    host::RegisterComponentTypes();
    Run(R"(line = Engine.SceneObject("line"):AddComponent(Engine.LineRenderer)
        line:SetPositions({V3(0, 0, 0), V3(4, 0, 0), V3(4, 3, 0)})
        line.startWidth = 2; line.endWidth = 0)");
    engine::SceneObject::Create("camera")->AddComponent<engine::CameraComponent>();
    engine::DrawList list;
    engine::UiSystem::Instance().Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const auto vertices = list.Items()[0].mesh->Vertices();
    ASSERT_EQ(vertices.size(), 8u) << "a quad per segment";
    // The first segment runs along x: its start is 2 wide, its end (half way) 1 wide.
    EXPECT_EQ(vertices[0].position.y, -1.0f);
    EXPECT_EQ(vertices[1].position.y, 1.0f);
    EXPECT_EQ(vertices[2].position.y, 0.5f);
    EXPECT_THAT(ErrorOf("line:SetPosition(1, V3(0/0, 0, 0))"), HasSubstr("not a finite point"));
    EXPECT_THAT(ErrorOf("line.startWidth = -1"), HasSubstr("0 or more"));
    EXPECT_THAT(ErrorOf("line:GetPosition(3)"), HasSubstr("point 3 of a line of 3"));
    EXPECT_EQ(Run("return line:GetPosition(1).x"), "4.0");
}

TEST_F(ScriptHelperTest, TouchGesturesReachScriptHandlers) {
    host::RegisterComponentTypes();
    Run(R"(seen = {}
        gestures = Engine.SceneObject("touch"):AddComponent(Engine.TouchGestures)
        local Event = Engine.TouchGestures.Event
        local function note(name) return function(g) seen[#seen + 1] = name end end
        for _, name in ipairs({"TouchStart", "SwipeStart", "Swipe", "TouchUp", "Pinch", "PinchOut", "PinchIn", "PinchEnd"}) do
            gestures:AddHandler(Event[name], note(name))
        end
        gestures:AddHandler(Event.TouchUp, function(g) seen[#seen + 1] = string.format("%.0f", g.swipeVector.x) end))");
    auto& input = engine::Input::Current();
    const auto frame = [&](auto&& events) {
        input.BeginFrame();
        events();
        Frame();
    };
    frame([&] { input.TouchDown(0, {100, 100}); });
    frame([&] { input.TouchMove(0, {130, 100}); });
    frame([&] { input.TouchMove(0, {160, 100}); });
    frame([&] { input.TouchUp(0, {160, 100}); });
    EXPECT_EQ(Run("return table.concat(seen, ' ')"), "TouchStart SwipeStart Swipe TouchUp 60");
    Run("seen = {}");
    frame([&] {
        input.TouchDown(1, {100, 100});
        input.TouchDown(2, {200, 100});
    });
    frame([&] {
        input.TouchMove(1, {80, 100});
        input.TouchMove(2, {220, 100});
    });
    frame([&] {
        input.TouchMove(1, {95, 100});
        input.TouchMove(2, {205, 100});
    });
    frame([&] { input.TouchUp(1, {95, 100}); });
    EXPECT_THAT(Run("return table.concat(seen, ' ')"), HasSubstr("Pinch PinchOut Pinch PinchIn PinchEnd"));
    // The dispatcher's teardown path: handlers dropped, nothing more is called.
    Run("seen = {}; gestures:RemoveAllHandlers()");
    frame([&] {
        input.TouchUp(2, {205, 100});
        input.TouchDown(3, {0, 0});
    });
    EXPECT_EQ(Run("return #seen"), "0");
}

// The expand event is an event of one float: listeners join and leave it, and invoking it calls
// those that remain with the value.
TEST_F(ScriptHelperTest, TransformExpandEventCallsItsListenersWithTheFloat) {
    EXPECT_EQ(Run(R"(local event = Host.TransformExpandEvent()
        local heard = {}
        local function first(v) heard[#heard + 1] = "first " .. v end
        event:AddListener(first)
        event:AddListener(function(v) heard[#heard + 1] = "second " .. v end)
        event:Invoke(2.5)
        event:RemoveListener(first)
        event:Invoke(-1)
        return table.concat(heard, ","))"),
              "first 2.5,second 2.5,second -1.0");
}
