#include "host/presentation/objects/player_animator.h"

#include "base/error.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "host/presentation/ui/callback_call.h"

namespace host {

void AnimatorMachineBehaviour::OnStateEnter() {
    hasPlayedToEnd = false;
}

void AnimatorMachineBehaviour::OnStateUpdate(float normalizedTime) {
    const float end = _isLoopAnimation ? 0.8f : 1.0f;
    if (normalizedTime >= end && !hasPlayedToEnd && _animationCallback) {
        hasPlayedToEnd = true;
        CallCopy(_animationCallback, _clipName, static_cast<std::int32_t>(AnimatorEnum::ClipEnd));
    }
    CallCopy(_animatiorUpdate, _clipName);
}

void AnimatorMachineBehaviour::OnStateExit() {
    CallCopy(_animationCallback, _clipName, static_cast<std::int32_t>(AnimatorEnum::StateExit));
}

void AnimatorMachineBehaviour::OnStateMachineExit() {
    CallCopy(_animationCallback, _clipName, static_cast<std::int32_t>(AnimatorEnum::StateMachineExit));
}

void PlayerAnimator::AnimatorEndCallback(const std::string& clipName, std::int32_t endState) {
    if (!_animatorEndCallback) throw base::ArgumentError("PlayerAnimator has no end callback");
    CallCopy(_animatorEndCallback, clipName, endState);
}

void PlayerAnimator::Connect(const std::vector<AnimatorMachineBehaviour*>& behaviours) {
    // The behaviours hold this component by handle: one destroyed in its own callback is not called again.
    const engine::Handle<PlayerAnimator> self(this);
    for (AnimatorMachineBehaviour* behaviour : behaviours) {
        behaviour->_animationCallback = [self](std::string clip, std::int32_t notification) {
            if (auto* player = self.TryGet(); player && player->_animatorEndCallback)
                CallCopy(player->_animatorEndCallback, clip, notification);
        };
        behaviour->_animatiorUpdate = [self](std::string clip) {
            if (auto* player = self.TryGet()) CallCopy(player->_animatiorUpdate, clip);
        };
    }
}

void PlayerAnimator::OnCreate() {
    if (!_animator.TryGet())
        _animator = engine::Handle<engine::Animator>(Owner().GetComponent<engine::Animator>());
}

void PlayerAnimator::OnStart() {
    auto* animator = _animator.TryGet();
    if (animator && BehavioursOf) Connect(BehavioursOf(*animator));
}

void PlayerAnimator::OnDestroy() {
    _animatorEndCallback = {};
    _animatiorUpdate = {};
}

}  // namespace host
