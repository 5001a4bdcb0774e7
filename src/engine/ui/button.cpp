#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    // The list is held here, so a listener that destroys the button does not pull it away mid-call.
    const auto listeners = onClick;
    listeners->Invoke();
}

}  // namespace engine
