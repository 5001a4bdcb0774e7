/*
 * Forwards named animation events to one replaceable callback. OnStart subscribes to the animator,
 * and matching events pass through AnimationCallBack to whatever was registered last.
 */
#include "host/presentation/ui/ui_animation.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "host/presentation/ui/callback_call.h"

namespace host {

void UIAnimation::RegisterListener(LuaAnimationCallBack callBack) {
    mAnimCallBack = std::move(callBack);
}

void UIAnimation::AnimationCallBack(const std::string& param) {
    CallCopy(mAnimCallBack, param);
}

void UIAnimation::OnStart() {
    // Looked up once, so an animator added after start is not listened to.
    auto* animator = Owner().GetComponent<engine::Animator>();
    if (!animator) return;
    // The animator may outlive this component; the listener then finds it gone and does nothing.
    const engine::Handle<UIAnimation> self(*this);
    animator->AddEventListener([self](const engine::AnimationEvent& event) {
        if (auto* target = self.TryGet(); target && event.functionName == "AnimationCallBack")
            target->AnimationCallBack(event.stringParameter);
    });
}

void UIAnimation::OnDestroy() {
    // Drops the callback and whatever it captured.
    mAnimCallBack = nullptr;
}

}  // namespace host
