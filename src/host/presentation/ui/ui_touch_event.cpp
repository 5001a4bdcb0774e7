/*
 * Forwards six pointer events to six stored callbacks, one handler to one callback, with no state
 * shared between them. RegisterListener is the single place that fills the set, and destruction
 * uses it again to empty the set.
 */
#include "host/presentation/ui/ui_touch_event.h"

#include "host/presentation/ui/callback_call.h"

namespace host {

void UITouchEvent::RegisterListener(LuaOnPointerDownCallBack downCallBack, LuaOnPointerUpCallBack upCallBack,
                                    LuaOnPointerEnterCallBack enterCallBack,
                                    LuaOnPointerExitCallBack exitCallBack,
                                    LuaOnPointerClickCallBack clickCallBack,
                                    LuaOnPointerMoveCallBack moveCallBack) {
    // The whole set is replaced, so a caller changing one callback has to pass the other five
    // again. The parameters are taken by value and moved on, which spares a second copy of each
    // delegate.
    mPointerDownCallBack = std::move(downCallBack);
    mPointerUpCallBack = std::move(upCallBack);
    mPointerEnterCallBack = std::move(enterCallBack);
    mPointerExitCallBack = std::move(exitCallBack);
    mPointerClickCallBack = std::move(clickCallBack);
    mPointerMoveCallBack = std::move(moveCallBack);
}

void UITouchEvent::OnPointerDown(engine::PointerEventData& data) {
    CallCopy(mPointerDownCallBack, data);
}

void UITouchEvent::OnPointerUp(engine::PointerEventData& data) {
    CallCopy(mPointerUpCallBack, data);
}

void UITouchEvent::OnPointerEnter(engine::PointerEventData& data) {
    CallCopy(mPointerEnterCallBack, data);
}

void UITouchEvent::OnPointerExit(engine::PointerEventData& data) {
    CallCopy(mPointerExitCallBack, data);
}

void UITouchEvent::OnPointerClick(engine::PointerEventData& data) {
    CallCopy(mPointerClickCallBack, data);
}

void UITouchEvent::OnPointerMove(engine::PointerEventData& data) {
    CallCopy(mPointerMoveCallBack, data);
}

// An event that still arrives after this finds an empty callback.
void UITouchEvent::OnDestroy() {
    // The callbacks hold script functions; letting them go with the widget frees those early.
    RegisterListener(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace host
