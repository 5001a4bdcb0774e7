#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace host {

/// Hands the pointer events of its object to script callbacks: down, up, enter, exit, click and
/// move, each with the event data. An unset callback leaves its event alone.
class UITouchEvent : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::PointerClickHandler,
                     public engine::PointerMoveHandler {
public:
    REELHOST_OBJECT(UITouchEvent, engine::Component)

    using LuaOnPointerDownCallBack = base::Delegate<void(engine::PointerEventData&)>;
    using LuaOnPointerUpCallBack = LuaOnPointerDownCallBack;
    using LuaOnPointerEnterCallBack = LuaOnPointerDownCallBack;
    using LuaOnPointerExitCallBack = LuaOnPointerDownCallBack;
    using LuaOnPointerClickCallBack = LuaOnPointerDownCallBack;
    using LuaOnPointerMoveCallBack = LuaOnPointerDownCallBack;

    /// Replaces all six callbacks; an empty one turns its event off.
    void RegisterListener(LuaOnPointerDownCallBack downCallBack, LuaOnPointerUpCallBack upCallBack,
                          LuaOnPointerEnterCallBack enterCallBack, LuaOnPointerExitCallBack exitCallBack,
                          LuaOnPointerClickCallBack clickCallBack, LuaOnPointerMoveCallBack moveCallBack);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerMove(engine::PointerEventData& data) override;
    void OnDestroy() override;

private:
    LuaOnPointerDownCallBack mPointerDownCallBack;
    LuaOnPointerUpCallBack mPointerUpCallBack;
    LuaOnPointerEnterCallBack mPointerEnterCallBack;
    LuaOnPointerExitCallBack mPointerExitCallBack;
    LuaOnPointerClickCallBack mPointerClickCallBack;
    LuaOnPointerMoveCallBack mPointerMoveCallBack;
};

}  // namespace host
