#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

#include <string>

namespace host {

/// Hands the animation events of its object's animations to a script callback. The animator
/// calls AnimationCallBack with each event's text parameter; until it exists, that call is the
/// way in for anything that plays timed events on the object.
class UIAnimation : public engine::Component {
public:
    REELHOST_OBJECT(UIAnimation, engine::Component)

    using LuaAnimationCallBack = base::Delegate<void(std::string)>;

    /// Replaces the callback.
    void RegisterListener(LuaAnimationCallBack callBack);
    /// One animation event: the callback, when set, with the event's parameter.
    void AnimationCallBack(const std::string& param);

    void OnDestroy() override;

private:
    LuaAnimationCallBack mAnimCallBack;
};

}  // namespace host
