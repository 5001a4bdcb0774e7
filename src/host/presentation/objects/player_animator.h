#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace host {

/// Animation notifications as the scripts receive them. Only StateExit, StateMachineExit and
/// ClipEnd are ever sent.
enum class AnimatorEnum : std::int32_t {
    StateEnter = 0,
    StateExit = 1,
    StateUpdate = 2,
    StateMachineExit = 3,
    ClipEnd = 4
};

/// Sits on one animator state and reports its clip's end and its exits by clip name. The
/// animator calls the four On... steps as it enters, updates and leaves the state.
class AnimatorMachineBehaviour {
public:
    using AnimationCallback = base::Delegate<void(std::string, std::int32_t)>;
    using UpdateCallback = base::Delegate<void(std::string)>;

    std::string _clipName;
    bool _isLoopAnimation = false;
    AnimationCallback _animationCallback;
    UpdateCallback _animatiorUpdate;
    bool hasPlayedToEnd = false;

    void OnStateEnter();
    /// A looping clip ends, for this purpose, once 80 % of its first cycle has played.
    void OnStateUpdate(float normalizedTime);
    void OnStateExit();
    void OnStateMachineExit();
};

/// Routes the notifications of every behaviour on its animator's states to script callbacks,
/// set here at any time: the behaviours call through this component.
class PlayerAnimator : public engine::Component {
public:
    REELHOST_OBJECT(PlayerAnimator, engine::Component)

    using EndCallback = base::Delegate<void(std::string, std::int32_t)>;
    using UpdateCallback = base::Delegate<void(std::string)>;

    /// The behaviours placed on an animator's states. The animator supplies them; until it has
    /// state behaviours, none are found.
    static inline std::function<std::vector<AnimatorMachineBehaviour*>(engine::Animator&)> BehavioursOf;

    EndCallback _animatorEndCallback;
    UpdateCallback _animatiorUpdate;
    engine::Handle<engine::Animator> _animator;

    void SetAnimatorEndCallback(EndCallback endCallback) { _animatorEndCallback = std::move(endCallback); }
    void SetAnimatorUpdateCallback(UpdateCallback callback) { _animatiorUpdate = std::move(callback); }
    /// Throws ArgumentError when no end callback is set.
    void AnimatorEndCallback(const std::string& clipName, std::int32_t endState);
    /// Gives each behaviour the two callbacks that lead here.
    void Connect(const std::vector<AnimatorMachineBehaviour*>& behaviours);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace host
