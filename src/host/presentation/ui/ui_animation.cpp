#include "host/presentation/ui/ui_animation.h"

#include "host/presentation/ui/callback_call.h"

namespace host {

void UIAnimation::RegisterListener(LuaAnimationCallBack callBack) {
    mAnimCallBack = std::move(callBack);
}

void UIAnimation::AnimationCallBack(const std::string& param) {
    CallCopy(mAnimCallBack, param);
}

void UIAnimation::OnDestroy() {
    mAnimCallBack = nullptr;
}

}  // namespace host
