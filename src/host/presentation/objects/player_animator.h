#pragma once

#include "base/delegate.h"
#include "base/fields.h"
#include "engine/animation/placed_behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// Animation notifications as the scripts receive them. Only StateExit and ClipEnd are sent: the
/// animator has no nested state machines to leave, so StateMachineExit never comes.
enum class AnimatorEnum : std::int32_t {
    StateEnter = 0,
    StateExit = 1,
    StateUpdate = 2,
    StateMachineExit = 3,
    ClipEnd = 4
};

/// Sits on one animator state, placed there by the controller file, and reports its clip's end
/// and its exit by clip name:
///
///     "behaviours": [{"type": "AnimatorMachineBehaviour", "clipName": "attack", "isLoopAnimation": false}]
class AnimatorMachineBehaviour : public engine::PlacedBehaviour {
public:
    static constexpr std::string_view typeName = "AnimatorMachineBehaviour";

    using AnimationCallback = base::Delegate<void(std::string, std::int32_t)>;
    using UpdateCallback = base::Delegate<void(std::string)>;

    std::string _clipName;
    bool _isLoopAnimation = false;
    AnimationCallback _animationCallback;
    UpdateCallback _animatiorUpdate;
    bool hasPlayedToEnd = false;

    std::string_view Type() const override { return typeName; }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, std::int32_t) override;
    /// A looping clip ends, for this purpose, once 80 % of its first cycle has played.
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info, std::int32_t) override;
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, std::int32_t) override;

    static auto Fields() {
        return std::tuple{base::Field{"clipName", &AnimatorMachineBehaviour::_clipName},
                          base::Field{"isLoopAnimation", &AnimatorMachineBehaviour::_isLoopAnimation}};
    }
};

/// Routes the notifications of every AnimatorMachineBehaviour that its animator's controller
/// places to script callbacks, set here at any time: the behaviours call through this
/// component. It connects them when it starts, so a controller set later is not heard.
class PlayerAnimator : public engine::Component {
public:
    REELHOST_OBJECT(PlayerAnimator, engine::Component)

    using EndCallback = base::Delegate<void(std::string, std::int32_t)>;
    using UpdateCallback = base::Delegate<void(std::string)>;

    EndCallback _animatorEndCallback;
    UpdateCallback _animatiorUpdate;
    engine::Handle<engine::Animator> _animator;

    void SetAnimatorEndCallback(EndCallback endCallback) { _animatorEndCallback = std::move(endCallback); }
    void SetAnimatorUpdateCallback(UpdateCallback callback) { _animatiorUpdate = std::move(callback); }
    /// Throws ArgumentError when no end callback is set.
    void AnimatorEndCallback(const std::string& clipName, std::int32_t endState);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace host
