#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace host {

/// Hands the drag events of its object to script callbacks. Taking the drag, it keeps the drag
/// from a scroll view above it.
class UIDrag : public engine::Component,
               public engine::BeginDragHandler,
               public engine::DragHandler,
               public engine::EndDragHandler {
public:
    REELHOST_OBJECT(UIDrag, engine::Component)

    using LuaOnBeginDrag = base::Delegate<void(engine::PointerEventData&)>;
    using LuaOnDrag = LuaOnBeginDrag;
    using LuaOnEndDrag = LuaOnBeginDrag;

    /// Replaces all three callbacks.
    void RegisterListener(LuaOnBeginDrag beginDrag, LuaOnDrag onDrag, LuaOnEndDrag endDrag);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDestroy() override;

private:
    LuaOnBeginDrag m_FunOnBeginDrag;
    LuaOnDrag m_FunOnDrag;
    LuaOnEndDrag m_FunOnEndDrag;
};

}  // namespace host
