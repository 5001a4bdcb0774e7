#include "bindings/engine/engine_bindings.h"
#include "engine/animation/animator.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

// Scripts leave out the layer and the time as they like.
void Play(Animator& animator, const std::string& state) {
    animator.Play(state);
}
void PlayOnLayer(Animator& animator, const std::string& state, std::int32_t layer) {
    animator.Play(state, layer);
}
void PlayAt(Animator& animator, const std::string& state, std::int32_t layer, float normalizedTime) {
    animator.Play(state, layer, normalizedTime);
}

// Clips are shared with the controller; scripts only read them.
std::string ClipName(AnimationClip& clip) {
    return clip.name;
}
float ClipLength(AnimationClip& clip) {
    return clip.length;
}
bool ClipLoops(AnimationClip& clip) {
    return clip.loop;
}
std::vector<std::shared_ptr<AnimationClip>> Clips(Animator& animator) {
    return animator.Clips();
}
std::vector<AnimationEvent> ClipEvents(AnimationClip& clip) {
    return clip.events;
}

// A script passes the three calls as functions, any of them nil, with or without a layer.
void AddBehaviour(Animator& animator, const std::string& state, StateBehaviour::Callback enter,
                  StateBehaviour::Callback update, StateBehaviour::Callback exit) {
    animator.AddStateBehaviour(state, {std::move(enter), std::move(update), std::move(exit)});
}
void AddBehaviourOnLayer(Animator& animator, const std::string& state, StateBehaviour::Callback enter,
                         StateBehaviour::Callback update, StateBehaviour::Callback exit, std::int32_t layer) {
    animator.AddStateBehaviour(state, {std::move(enter), std::move(update), std::move(exit)}, layer);
}
void RemoveEventListener(Animator& animator, const Animator::EventListener& listener) {
    animator.RemoveEventListener(listener);
}

}  // namespace

void BindAnimation(lua::Namespace& engine) {
    host::RegisterEngineClass<Animator>();

    engine.Class<AnimationClip>("AnimationClip")
        .Property<&ClipName>("name")
        .Property<&ClipLength>("length")
        .Property<&ClipLoops>("isLooping")
        .Method<&ClipEvents>("GetEvents");
    engine.Class<AnimationEvent>("AnimationEvent")
        .Field<&AnimationEvent::time>("time")
        .Field<&AnimationEvent::functionName>("functionName")
        .Field<&AnimationEvent::stringParameter>("stringParameter")
        .Field<&AnimationEvent::floatParameter>("floatParameter")
        .Field<&AnimationEvent::intParameter>("intParameter");
    engine.Class<AnimatorStateInfo>("AnimatorStateInfo")
        .Field<&AnimatorStateInfo::name>("name")
        .Field<&AnimatorStateInfo::normalizedTime>("normalizedTime")
        .Field<&AnimatorStateInfo::length>("length")
        .Field<&AnimatorStateInfo::speed>("speed")
        .Method<&AnimatorStateInfo::IsName>("IsName");
    engine.Class<Animator, Component>("Animator")
        .Field<&Animator::speed>("speed")
        .Method<&Animator::HasController>("HasController")
        .Method<&Animator::SetTrigger>("SetTrigger")
        .Method<&Animator::ResetTrigger>("ResetTrigger")
        .Method<&Animator::SetBool>("SetBool")
        .Method<&Animator::SetInteger>("SetInteger")
        .Method<&Animator::SetFloat>("SetFloat")
        .Method<&Animator::GetBool>("GetBool")
        .Method<&Animator::GetInteger>("GetInteger")
        .Method<&Animator::GetFloat>("GetFloat")
        .Method<&Play, &PlayOnLayer, &PlayAt>("Play")
        .Method<&Animator::CurrentStateName>("CurrentStateName")
        .Method<&Animator::IsCurrentState>("IsCurrentState")
        .Method<&Animator::NormalizedTime>("NormalizedTime")
        .Method<&Animator::CurrentStateInfo>("GetCurrentAnimatorStateInfo")
        .Method<&Clips>("Clips")
        .Method<&AddBehaviour, &AddBehaviourOnLayer>("AddStateBehaviour")
        .Method<&Animator::ClearStateBehaviours>("ClearStateBehaviours")
        .Method<&Animator::AddEventListener>("AddEventListener")
        .Method<&RemoveEventListener>("RemoveEventListener");
}

}  // namespace bindings
