/*
 * Passes begin, move and end of a drag to three separately stored callbacks, which are registered
 * together and dropped together.
 */
#include "host/presentation/ui/ui_drag.h"

#include "host/presentation/ui/callback_call.h"

namespace host {

void UIDrag::RegisterListener(LuaOnBeginDrag beginDrag, LuaOnDrag onDrag, LuaOnEndDrag endDrag) {
    m_FunOnBeginDrag = std::move(beginDrag);
    m_FunOnDrag = std::move(onDrag);
    m_FunOnEndDrag = std::move(endDrag);
}

void UIDrag::OnBeginDrag(engine::PointerEventData& data) {
    CallCopy(m_FunOnBeginDrag, data);
}

void UIDrag::OnDrag(engine::PointerEventData& data) {
    CallCopy(m_FunOnDrag, data);
}

void UIDrag::OnEndDrag(engine::PointerEventData& data) {
    CallCopy(m_FunOnEndDrag, data);
}

void UIDrag::OnDestroy() {
    // Clears all three at once, releasing whatever they captured.
    RegisterListener(nullptr, nullptr, nullptr);
}

}  // namespace host
