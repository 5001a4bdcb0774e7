#include "base/error.h"
#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "bindings/script_delegates.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/light.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"
#include "host/core/engine_operations.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/lua_to_mono_helper.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/objects/camera_facing.h"
#include "host/presentation/objects/collider_event.h"
#include "host/presentation/objects/nav_mesh_helper.h"
#include "host/presentation/objects/player_animator.h"

#include <limits>
#include <optional>

// The expand event is an engine event underneath, which knows its shared pointer through its base.
template <>
struct lua::HoldingOf<host::TransformExpandEvent>
    : std::integral_constant<lua::Holding, lua::Holding::Shared> {};

namespace bindings {
namespace {

using engine::Animator;
using engine::CharacterInfo;
using engine::Object;
using engine::SceneObject;
using engine::Transform;
using host::EngineOperations;
using host::HotfixedManager;
using host::LuaToMonoHelper;
using Ops = EngineOperations;

// The engine operations are members of the Lua host component; they use no state of it.
template <auto F>
struct OnHost;
template <class R, class... A, R (*F)(A...)>
struct OnHost<F> {
    static R Call(HotfixedManager&, A... args) { return F(std::forward<A>(args)...); }
};

// Scripts may pass a missing object anywhere below: these wrappers take Maybe<T> and hand on T*.

void SetText(HotfixedManager&, Maybe<SceneObject> o, const std::string& text) {
    Ops::SetTextMeshProText(o, text);
}
std::optional<std::string> GetText(HotfixedManager&, Maybe<SceneObject> o) {
    return Ops::GetTextMeshProText(o);
}
void SetSprite(HotfixedManager&, Maybe<engine::SpriteRenderer> r, Maybe<engine::Sprite> s) {
    Ops::SetSpriteRenderSprite(r, s);
}
void SetSortingLayer(HotfixedManager&, Maybe<engine::Canvas> c, const std::string& name) {
    Ops::SetSortingLayer(c, name);
}
std::shared_ptr<engine::AnimatorController> GetAnimator(HotfixedManager&, Maybe<SceneObject> o) {
    return std::const_pointer_cast<engine::AnimatorController>(Ops::GetAnimator(o));
}
std::optional<std::vector<std::shared_ptr<engine::AnimationClip>>> GetClips(HotfixedManager&,
                                                                            Maybe<SceneObject> o) {
    return Ops::GetAnimatorClips(o);
}
std::shared_ptr<engine::AnimationClip> GetRunClip(HotfixedManager&, Maybe<SceneObject> o) {
    return Ops::GetAnimatorRunClip(o);
}
std::shared_ptr<engine::AnimationClip> GetRunClipOfTransform(HotfixedManager&, Maybe<Transform> t) {
    return Ops::GetAnimatorRunClip(t ? &t.object->Owner() : nullptr);
}
void Play(HotfixedManager&, Maybe<Animator> a, const std::string& state) {
    Ops::PlayAnimator(a, state);
}
void SetSpeed(HotfixedManager&, Maybe<Animator> a, float speed) {
    Ops::SetAnimatorSpeed(a, speed);
}
void SetInt(HotfixedManager&, Maybe<Animator> a, const std::string& name, std::int32_t value) {
    Ops::SetAnimatorInt(a, name, value);
}
void SetFloat(HotfixedManager&, Maybe<Animator> a, const std::string& name, float value) {
    Ops::SetAnimatorFloat(a, name, value);
}
void MaterialFloat(HotfixedManager&, Maybe<engine::Material> m, const std::string& name, float value) {
    Ops::MaterialSetFloat(m, name, value);
}
void MaterialInt(HotfixedManager&, Maybe<engine::Material> m, const std::string& name, std::int32_t value) {
    Ops::MaterialSetInt(m, name, value);
}
void MaterialColor(HotfixedManager&, Maybe<engine::Material> m, const std::string& name, base::Color value) {
    Ops::MaterialSetColor(m, name, value);
}
void MaterialTexture(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                     Maybe<engine::Texture2D> t) {
    Ops::MaterialSetTexture(m, name, t);
}

void MaterialVector(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                    base::Vector4 value) {
    Ops::MaterialSetVector(m, name, value);
}
// A list whose elements are not all of the kind is a script error, raised before anything is set.
void MaterialFloatArray(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                        const std::vector<float>& values) {
    Ops::MaterialSetFloatArray(m, name, values);
}
void MaterialColorArray(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                        const std::vector<base::Color>& values) {
    Ops::MaterialSetColorArray(m, name, values);
}
void MaterialVectorArray(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                         const std::vector<base::Vector4>& values) {
    Ops::MaterialSetVectorArray(m, name, values);
}
void SetTargetTexture(HotfixedManager&, Maybe<engine::CameraComponent> camera,
                      Maybe<engine::RenderTexture> texture) {
    Ops::SetTargetTexture(camera, texture);
}
void SetTextFont(HotfixedManager&, Maybe<engine::Label> text) {
    Ops::SetTextFont(text);
}
void MaterialTextureOffset(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                           base::Vector2 value) {
    if (m) m.object->SetTextureOffset(name, value);
}
void MaterialTextureScale(HotfixedManager&, Maybe<engine::Material> m, const std::string& name,
                          base::Vector2 value) {
    if (m) m.object->SetTextureScale(name, value);
}
float AudioClipLength(HotfixedManager&, Maybe<engine::AudioClip> clip) {
    return clip ? clip.object->Length() : 0.0f;
}
void AudioSourceMute(HotfixedManager&, Maybe<engine::AudioSource> source, bool flag) {
    if (source) source.object->SetMute(flag);
}
void BodyForce(HotfixedManager&, Maybe<engine::Rigidbody> body, base::Vector3 force, engine::ForceMode mode) {
    if (body) body.object->AddForce(force, mode);
}
/// The engine's built-in layers, by name.
std::int32_t LayerNamed(const std::string& name) {
    static const std::pair<const char*, std::int32_t> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& [layerName, layer] : layers)
        if (name == layerName) return layer;
    throw base::ArgumentError("SetLayer: no layer is named \"" + name + "\"");
}
void SetLayerNamed(HotfixedManager&, Maybe<SceneObject> o, const std::string& name) {
    const auto layer = LayerNamed(name);
    if (o) o.object->layer = layer;
}
void BodyDrag(HotfixedManager&, Maybe<engine::Rigidbody> body, float value) {
    if (body) body.object->SetDrag(value);
}
void BodyAngularDrag(HotfixedManager&, Maybe<engine::Rigidbody> body, float value) {
    if (body) body.object->SetAngularDrag(value);
}
void PhysicsRayCast(HotfixedManager&, engine::Ray ray, std::optional<bindings::RayCastCallback> callBack) {
    // No distance limit; with no world yet nothing can be hit.
    std::optional<engine::RaycastHit> hit;
    if (engine::PhysicsWorld::Existing())
        hit = engine::PhysicsWorld::Current().Raycast(ray.origin, ray.direction,
                                                      std::numeric_limits<float>::infinity());
    if (callBack) callBack->InvokeIfSet(hit.has_value(), hit.value_or(engine::RaycastHit{}));
}
void BodyGravity(HotfixedManager&, Maybe<engine::Rigidbody> body, bool on) {
    if (body) body.object->SetUseGravity(on);
}
engine::NavMeshAgent* AgentOf(Maybe<SceneObject> o) {
    return o ? o.object->GetComponent<engine::NavMeshAgent>() : nullptr;
}
engine::NavMeshAgent* NavComponent(HotfixedManager&, Maybe<SceneObject> o) {
    return AgentOf(o);
}
void AgentSpeed(HotfixedManager&, Maybe<SceneObject> o, float value) {
    if (auto* agent = AgentOf(o)) agent->SetSpeed(value);
}
void AgentAngularSpeed(HotfixedManager&, Maybe<SceneObject> o, float value) {
    if (auto* agent = AgentOf(o)) agent->SetAngularSpeed(value);
}
void AgentStoppingDistance(HotfixedManager&, Maybe<SceneObject> o, float value) {
    if (auto* agent = AgentOf(o)) agent->SetStoppingDistance(value);
}
float GetAgentSpeed(HotfixedManager&, Maybe<SceneObject> o) {
    auto* agent = AgentOf(o);
    return agent ? agent->Speed() : -1.0f;
}
float GetAgentRemainingDistance(HotfixedManager&, Maybe<SceneObject> o) {
    auto* agent = AgentOf(o);
    return agent ? agent->RemainingDistance() : -1.0f;
}
float GetAgentStoppingDistance(HotfixedManager&, Maybe<SceneObject> o) {
    auto* agent = AgentOf(o);
    return agent ? agent->StoppingDistance() : -1.0f;
}
void AgentMove(HotfixedManager&, Maybe<SceneObject> o, base::Vector3 offset) {
    if (auto* agent = AgentOf(o)) agent->Warp(agent->GetTransform().Position() + offset);
}
void AgentDestination(HotfixedManager&, Maybe<SceneObject> o, base::Vector3 point) {
    if (auto* agent = AgentOf(o)) agent->SetDestination(point);
}
bool AgentStop(HotfixedManager&, Maybe<SceneObject> o, bool isStop) {
    auto* agent = AgentOf(o);
    if (!agent) return false;
    agent->SetStopped(isStop);
    return true;
}
bool GetAgentStop(HotfixedManager&, Maybe<SceneObject> o) {
    auto* agent = AgentOf(o);
    return agent && agent->IsStopped();
}
void AgentAvoidance(HotfixedManager&, Maybe<SceneObject> o, std::int32_t type) {
    if (auto* agent = AgentOf(o)) agent->obstacleAvoidanceType = type;
}
bool AgentOnMesh(HotfixedManager&, Maybe<SceneObject> o) {
    auto* agent = AgentOf(o);
    return agent && agent->IsOnNavMesh();
}
void SetCullingMask(HotfixedManager&, Maybe<engine::Light> light, std::int32_t mask) {
    Ops::SetLightCullingMask(light, mask);
}
void SetStartRotation(HotfixedManager&, Maybe<engine::ParticleSystem> system, engine::MinMaxCurve curve) {
    Ops::SetMinMaxCurve(system, curve);
}
std::optional<std::vector<engine::Material*>> SkinMaterials(HotfixedManager&, Maybe<engine::MeshRenderer> r) {
    return Ops::GetSkinMaterials(r);
}
engine::ParticleSystem* ParticleSystemOf(Maybe<SceneObject> o) {
    return LuaToMonoHelper::GetParticleSystemComponentToLua(o);
}

void SetPosition(Maybe<SceneObject> o, base::Vector3 v, bool world) {
    LuaToMonoHelper::SetGameObjectPosition(o, v, world);
}
void SetPositionXyz(Maybe<SceneObject> o, float x, float y, float z, bool world) {
    LuaToMonoHelper::SetGameObjectPosition(o, x, y, z, world);
}
void SetEulerAngles(Maybe<SceneObject> o, float x, float y, float z) {
    LuaToMonoHelper::SetGameObjectEulerAngles(o, x, y, z);
}
Transform* TransformByPath(Maybe<SceneObject> o, const std::string& path) {
    return LuaToMonoHelper::GetTransFormByGameObject(o, path);
}
void SetActive(Maybe<SceneObject> o, bool active) {
    LuaToMonoHelper::SetGameObjectActive(o, active);
}
void SetObjectParent(Maybe<SceneObject> o, Maybe<SceneObject> parent) {
    LuaToMonoHelper::SetGameObjectParent(o, parent);
}
void SetTransformParent(Maybe<Transform> t, Maybe<Transform> parent) {
    LuaToMonoHelper::SetTransformParent(t, parent);
}
bool ReachedTransforms(Maybe<Transform> a, Maybe<Transform> b, float distance) {
    return LuaToMonoHelper::CheckReachDest(a, b, distance);
}
bool ReachedPoints(float x1, float y1, float z1, float x2, float y2, float z2, float distance) {
    return LuaToMonoHelper::CheckReachDest(x1, y1, z1, x2, y2, z2, distance);
}
Transform* ChildByIndex(Maybe<Transform> t, std::int32_t index) {
    return LuaToMonoHelper::GetTransformChildByIndex(t, index);
}
base::Vector3 Position(Maybe<Transform> t) {
    return LuaToMonoHelper::GetPosition(t);
}
base::Vector3 LocalPosition(Maybe<Transform> t) {
    return LuaToMonoHelper::GetLocalPosition(t);
}
Animator* AnimatorOf(Maybe<Transform> t) {
    return LuaToMonoHelper::GetAnimatorComponentToLua(t);
}
host::NavMeshHelper* NavMeshHelperOf(Maybe<SceneObject> o) {
    return o ? o.object->GetComponent<host::NavMeshHelper>() : nullptr;
}
// A helper whose object is gone has arrived, and has no path to reset, stop or resume.
bool IsArriveDest(Maybe<host::NavMeshHelper> helper) {
    return !helper || helper.object->IsArriveDest();
}
void ResetPath(Maybe<host::NavMeshHelper> helper) {
    if (helper) helper.object->ResetPath();
}
void StopNavigation(Maybe<host::NavMeshHelper> helper) {
    if (helper) helper.object->StopNavigation();
}
void ResumeNavigation(Maybe<host::NavMeshHelper> helper) {
    if (helper) helper.object->ResumeNavigation();
}
using ContactCallback = host::ColliderEvent::Callback;
void RegisterCollision(host::ColliderEvent& e, const std::optional<ContactCallback>& enter,
                       const std::optional<ContactCallback>& stay,
                       const std::optional<ContactCallback>& exit) {
    e.RegisterCollisionListener(enter.value_or(ContactCallback{}), stay.value_or(ContactCallback{}),
                                exit.value_or(ContactCallback{}));
}
void RegisterCollision2D(host::ColliderEvent& e, const std::optional<ContactCallback>& enter,
                         const std::optional<ContactCallback>& stay,
                         const std::optional<ContactCallback>& exit) {
    e.RegisterCollision2DListener(enter.value_or(ContactCallback{}), stay.value_or(ContactCallback{}),
                                  exit.value_or(ContactCallback{}));
}
void RegisterTrigger(host::ColliderEvent& e, const std::optional<ContactCallback>& enter,
                     const std::optional<ContactCallback>& stay, const std::optional<ContactCallback>& exit) {
    e.RegisterTriggerListener(enter.value_or(ContactCallback{}), stay.value_or(ContactCallback{}),
                              exit.value_or(ContactCallback{}));
}
void RegisterTrigger2D(host::ColliderEvent& e, const std::optional<ContactCallback>& enter,
                       const std::optional<ContactCallback>& stay,
                       const std::optional<ContactCallback>& exit) {
    e.RegisterTrigger2DListener(enter.value_or(ContactCallback{}), stay.value_or(ContactCallback{}),
                                exit.value_or(ContactCallback{}));
}

host::PlayerAnimator* PlayerAnimatorOf(Maybe<SceneObject> o) {
    return o ? o.object->GetComponent<host::PlayerAnimator>() : nullptr;
}
void SetUvMaterial(host::SimpleUVAnimation& animation, engine::Material* material) {
    animation.material = material;
}
engine::Material* UvMaterial(host::SimpleUVAnimation& animation) {
    return animation.material.TryGet();
}
// Scripts name a component by its class as they see it ("Text"), not by the host's own type name.
void RemoveComponent(lua_State* L, Maybe<Transform> t, const std::string& name) {
    LuaToMonoHelper::RemoveComponentByName(
        t, name, [L](const engine::Component& component) { return host::ScriptClassName(L, component); });
}

struct VelloEngineObjectExtention {};

bool IsNull(Maybe<Object> o) {
    return o.object == nullptr;
}

// As a method, on any engine object, so that it answers for a destroyed one too.
int IsNullMethod(lua_State* L) {
    bool destroyed = false;
    lua_pushboolean(L, lua::ObjectAt<Object>(L, 1, destroyed) == nullptr);
    return 1;
}

}  // namespace

void BindScriptHelpers(lua::Namespace& host, lua::Namespace& engine) {
    engine.Class<engine::AnimatorController>("AnimatorController")
        .Field<&engine::AnimatorController::clips>("animationClips");
    engine.Class<CharacterInfo>("CharacterInfo").Fields().Constructor<>();

    host.Class<HotfixedManager, engine::Component>("HotfixedManager")
        .Method<&SetText>("SetTextMeshProText")
        .Method<&GetText>("GetTextMeshProText")
        .Method<&SetSprite>("SetSpriteRenderSprite")
        .Method<&SetSortingLayer>("SetSortingLayer")
        .Method<&GetAnimator>("GetAnimator")
        .Method<&GetClips>("GetAnimatorClips")
        .Method<&GetRunClip, &GetRunClipOfTransform>("GetAnimatorRunClip")
        .Method<&Play>("PlayAnimator")
        .Method<&SetSpeed>("SetAnimatorSpeed")
        .Method<&SetInt>("SetAnimatorInt")
        .Method<&SetFloat>("SetAnimatorFloat")
        .Method<&MaterialInt>("MaterialSetInt")
        .Method<&MaterialFloat>("MaterialSetFloat")
        .Method<&MaterialColor>("MaterialSetColor")
        .Method<&MaterialTexture>("MaterialSetTexture")
        .Method<&MaterialVector>("MaterialSetVector")
        .Method<&MaterialFloatArray>("MaterialSetFloatArray")
        .Method<&MaterialColorArray>("MaterialSetColorArray")
        .Method<&MaterialVectorArray>("MaterialSetVectorArray")
        .Method<&SetTargetTexture>("SetTargetTexture")
        .Method<&SetTextFont>("SetTextFont")
        .Method<&MaterialTextureOffset>("MaterialSetTextureOffset")
        .Method<&MaterialTextureScale>("MaterialSetTextureScale")
        .Method<&AudioClipLength>("GetAudioClipLength")
        .Method<&AudioSourceMute>("SetAudioSourceMuteFlag")
        .Method<&BodyForce>("AddForce")
        .Method<&BodyGravity>("SetUserGravity")
        .Method<&SetLayerNamed>("SetLayer")
        .Method<&BodyDrag>("SetRigidBodyDrag")
        .Method<&BodyAngularDrag>("SetRigidBodyAngularDrag")
        .Method<&PhysicsRayCast>("PhysicsRayCast")
        .Method<&NavComponent>("GetNavMeshComponent")
        .Method<&AgentSpeed>("SetNavMeshAgentSpeed")
        .Method<&AgentAngularSpeed>("NavMeshAgentAngularSpeed")
        .Method<&AgentStoppingDistance>("SetNavMeshAgentStoppingDistance")
        .Method<&GetAgentSpeed>("GetNavMeshAgentSpeed")
        .Method<&GetAgentRemainingDistance>("GetNavMeshAgentRemainingDistance")
        .Method<&GetAgentStoppingDistance>("GetNavMeshAgentStoppingDistance")
        .Method<&AgentMove>("NavMeshAgentMove")
        .Method<&AgentDestination>("NavMeshAgentSetDestination")
        .Method<&AgentStop>("SetNavMeshAgentStop")
        .Method<&GetAgentStop>("GetNavMeshAgentStop")
        .Method<&AgentAvoidance>("NavMeshAgentObstacleAvoidanceType")
        .Method<&AgentOnMesh>("NavMeshAgentisOnNavMesh")
        .Method<&SetCullingMask>("SetLightCullingMask")
        .Method<&SetStartRotation>("SetMinMaxCurve")
        .Method<&SkinMaterials>("GetSkinMaterials")
        .Method<&OnHost<&Ops::SetCharacterInfoGlyphHeight>::Call>("SetCharacterInfoGlyphHeight")
        .Method<&OnHost<&Ops::SetCharacterInfoGlyphWidth>::Call>("SetCharacterInfoGlyphWidth")
        .Method<&OnHost<&Ops::SetCharacterInfoSize>::Call>("SetCharacterInfoSize")
        .Method<&OnHost<&Ops::SetCharacterInfoAdvance>::Call>("SetCharacterInfoAdvance")
        .Method<&OnHost<&Ops::SetCharacterInfoVert>::Call>("SetCharacterInfoVert")
        .Method<&OnHost<&Ops::SetCharacterInfoMinMax>::Call>("SetCharacterInfoMinMax");

    host.Class<LuaToMonoHelper>("LuaToMonoHelper")
        .StaticProperty<&LuaToMonoHelper::tempVec3_1>("tempVec3_1")
        .StaticProperty<&LuaToMonoHelper::tempVec3_2>("tempVec3_2")
        .Static<&SetPosition, &SetPositionXyz>("SetGameObjectPosition")
        .Static<&SetEulerAngles>("SetGameObjectEulerAngles")
        .Static<&TransformByPath>("GetTransFormByGameObject")
        .Static<&SetActive>("SetGameObjectActive")
        .Static<&SetObjectParent>("SetGameObjectParent")
        .Static<&SetTransformParent>("SetTransformParent")
        .Static<&LuaToMonoHelper::Distance>("Distance")
        .Static<&ReachedTransforms, &ReachedPoints>("CheckReachDest")
        .Static<&ChildByIndex>("GetTransformChildByIndex")
        .Static<&Position>("GetPosition")
        .Static<&LocalPosition>("GetLocalPosition")
        .Static<&AnimatorOf>("GetAnimatorComponentToLua")
        .Static<&PlayerAnimatorOf>("GetPlayerAnimatorComponentToLua")
        .Static<&NavMeshHelperOf>("GetNavMeshHelperComponentToLua")
        .Static<&ParticleSystemOf>("GetParticleSystemComponentToLua")
        .Static<&RemoveComponent>("RemoveComponentByName");

    host::RegisterEngineClass<host::ColliderEvent>();
    host.Class<host::ColliderEvent, engine::Component>("ColliderEvent")
        .Method<&RegisterCollision>("RegisterCollisionListener")
        .Method<&RegisterCollision2D>("RegisterCollision2DListener")
        .Method<&RegisterTrigger>("RegisterTriggerListener")
        .Method<&RegisterTrigger2D>("RegisterTrigger2DListener");
    host::RegisterEngineClass<host::NavMeshHelper>();
    host.Class<host::NavMeshHelper, engine::Component>("NavMeshHelper")
        .Field<&host::NavMeshHelper::target>("target")
        .Method<&host::NavMeshHelper::Init>("Init")
        .Method<&host::NavMeshHelper::SetDestination>("SetDestination")
        .Method<&host::NavMeshHelper::SetPositionImme>("SetPositionImme")
        .Property<&host::NavMeshHelper::GetNavMeshEnabled, &host::NavMeshHelper::SetNavMeshEnabled>(
            "NavMeshEnabled")
        .Method<&host::NavMeshHelper::NavMeshAgentObstacleAvoidanceType>("NavMeshAgentObstacleAvoidanceType")
        .Method<&host::NavMeshHelper::SetSpeed>("SetSpeed")
        .Method<&host::NavMeshHelper::GetSpeed>("GetSpeed")
        .Method<&host::NavMeshHelper::SetAngularSpeed>("SetAngularSpeed")
        .Method<&host::NavMeshHelper::GetAngularSpeed>("GetAngularSpeed")
        .Property<&host::NavMeshHelper::GetStoppingDistance, &host::NavMeshHelper::SetStoppingDistance>(
            "stoppingDistance")
        .Method<&ResetPath>("ResetPath")
        .Method<&IsArriveDest>("IsArriveDest")
        .Method<&StopNavigation>("StopNavigation")
        .Method<&ResumeNavigation>("ResumeNavigation");
    host::RegisterEngineClass<host::PlayerAnimator>();
    host::RegisterEngineClass<host::BillBoard>();
    host::RegisterEngineClass<host::SimpleUVAnimation>();
    host::RegisterEngineClass<host::AuttoMatchRoot>();
    host.Class<host::PlayerAnimator, engine::Component>("PlayerAnimator")
        .Method<&host::PlayerAnimator::SetAnimatorEndCallback>("SetAnimatorEndCallback")
        .Method<&host::PlayerAnimator::SetAnimatorUpdateCallback>("SetAnimatorUpdateCallback")
        .Method<&host::PlayerAnimator::AnimatorEndCallback>("AnimatorEndCallback");
    host.Class<host::BillBoard, engine::Component>("BillBoard")
        .Fields()
        .Enum<host::AxialType>("AxialType", {{"Axial_X", host::AxialType::Axial_X},
                                             {"Axial_Y", host::AxialType::Axial_Y},
                                             {"Axial_Z", host::AxialType::Axial_Z}});
    host.Class<host::SimpleUVAnimation, engine::Component>("SimpleUVAnimation")
        .Fields()
        .Field<&host::SimpleUVAnimation::customTime>("customTime")
        .Property<&UvMaterial, &SetUvMaterial>("material");
    host.Class<host::AuttoMatchRoot, engine::Component>("AuttoMatchRoot");
    host.Class<host::TransformExpandEvent, engine::FloatEvent>("TransformExpandEvent").Constructor<>();
    host.Enum<host::AnimatorEnum>("AnimatorEnum", {{"StateEnter", host::AnimatorEnum::StateEnter},
                                                   {"StateExit", host::AnimatorEnum::StateExit},
                                                   {"StateUpdate", host::AnimatorEnum::StateUpdate},
                                                   {"StateMachineExit", host::AnimatorEnum::StateMachineExit},
                                                   {"ClipEnd", host::AnimatorEnum::ClipEnd}});

    host.Class<VelloEngineObjectExtention>("VelloEngineObjectExtention").Static<&IsNull>("IsNull");
    const auto& object = engine.Class<Object>("Object").Info();
    lua::detail::SetClassFunction(engine.State(), object, "IsNull", &IsNullMethod, true);
}

}  // namespace bindings
