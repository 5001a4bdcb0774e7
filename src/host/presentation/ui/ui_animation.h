#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

#include <string>

namespace host {

/// Hands the animation events of its object's animations to a script callback: each clip event
/// named "AnimationCallBack" of the object's animator, found at start, reaches the callback with
/// the event's text parameter. Anything else that plays timed events may call AnimationCallBack.
class UIAnimation : public engine::Component {
public:
    REELHOST_OBJECT(UIAnimation, engine::Component)

    using LuaAnimationCallBack = base::Delegate<void(std::string)>;

    /// Replaces the callback.
    void RegisterListener(LuaAnimationCallBack callBack);
    /// One animation event: the callback, when set, with the event's parameter.
    void AnimationCallBack(const std::string& param);

    void OnStart() override;
    void OnDestroy() override;

private:
    LuaAnimationCallBack mAnimCallBack;
};

}  // namespace host
