#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// A selectable that calls its listeners when clicked while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    REELHOST_OBJECT(Button, Selectable)

    std::shared_ptr<ClickEvent> onClick = ClickEvent::Make();

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks from code, as a pointer would (nothing when not interactable).
    void Press();
};

}  // namespace engine
