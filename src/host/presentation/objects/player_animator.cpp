/*
 * Turns animator state events into script callbacks that carry the clip's name. When it starts,
 * the component walks the behaviours placed on its animator and gives each matching one two
 * closures. These look the component up again at call time and forward to the callbacks it holds
 * then. A behaviour reports its clip's end at most once per entry into the state, and also reports
 * updates and the exit.
 */
#include "host/presentation/objects/player_animator.h"

#include "base/error.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "host/presentation/ui/callback_call.h"

namespace host {

void AnimatorMachineBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&,
                                            std::int32_t) {
    hasPlayedToEnd = false;
}

void AnimatorMachineBehaviour::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info,
                                             std::int32_t) {
    // At normalizedTime 0.9 a looping clip has already ended for this test, while a clip that
    // plays once has not.
    const float end = _isLoopAnimation ? 0.8f : 1.0f;
    if (info.normalizedTime >= end && !hasPlayedToEnd && _animationCallback) {
        // Set before the call, so an update made from inside the callback cannot report the end
        // twice. With no callback the flag stays clear, and one set later still hears of the end.
        hasPlayedToEnd = true;
        CallCopy(_animationCallback, _clipName, static_cast<std::int32_t>(AnimatorEnum::ClipEnd));
    }
    CallCopy(_animatiorUpdate, _clipName);
}

void AnimatorMachineBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&,
                                           std::int32_t) {
    CallCopy(_animationCallback, _clipName, static_cast<std::int32_t>(AnimatorEnum::StateExit));
}

void PlayerAnimator::AnimatorEndCallback(const std::string& clipName, std::int32_t endState) {
    // A direct call insists on a callback; the closure made in OnStart skips an unset one instead.
    if (!_animatorEndCallback) throw base::ArgumentError("PlayerAnimator has no end callback");
    CallCopy(_animatorEndCallback, clipName, endState);
}

void PlayerAnimator::OnCreate() {
    if (!_animator.TryGet())
        _animator = engine::Handle<engine::Animator>(Owner().GetComponent<engine::Animator>());
}

void PlayerAnimator::OnStart() {
    // A template may list the animator after this component, so it is looked for again here.
    if (!_animator.TryGet()) OnCreate();
    auto* animator = _animator.TryGet();
    if (!animator) return;
    // The behaviours hold this component by handle: one destroyed in its own callback is not called again.
    const engine::Handle<PlayerAnimator> self(this);
    for (const auto& placed : animator->PlacedBehaviours()) {
        // The name test is what makes the static_cast below valid.
        if (placed->Type() != AnimatorMachineBehaviour::typeName) continue;
        auto* behaviour = static_cast<AnimatorMachineBehaviour*>(placed.get());
        behaviour->_animationCallback = [self](const std::string& clip, std::int32_t notification) {
            if (auto* player = self.TryGet(); player && player->_animatorEndCallback)
                CallCopy(player->_animatorEndCallback, clip, notification);
        };
        behaviour->_animatiorUpdate = [self](const std::string& clip) {
            if (auto* player = self.TryGet()) CallCopy(player->_animatiorUpdate, clip);
        };
    }
}

void PlayerAnimator::OnDestroy() {
    _animatorEndCallback = {};
    _animatiorUpdate = {};
}

}  // namespace host
