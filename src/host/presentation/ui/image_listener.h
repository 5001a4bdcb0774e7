#pragma once

#include "base/delegate.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"

namespace host {

/// An image that tells script callbacks when it is pressed, released, left or let go of after a
/// drag, each with the image itself. It takes the other pointer events too (click, enter, drag),
/// doing nothing with them, so that they stop here instead of reaching a button or scroll view
/// above. A release, exit or drag end makes the image a raycast target again first: scripts
/// turn that off while something is held over it.
class ImageListener : public engine::Image,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerClickHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
public:
    REELHOST_OBJECT(ImageListener, engine::Image)

    using Callback = base::Delegate<void(engine::Image*)>;

    void SetClickDownCallback(Callback callback) { _clickDownCallback = std::move(callback); }
    void SetClickUpCallback(Callback callback) { _clickUpCallback = std::move(callback); }
    void SetDragEndCallback(Callback callback) { _clickDragEndCallback = std::move(callback); }
    void SetClickExitCallback(Callback callback) { _clickExitCallback = std::move(callback); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}

private:
    void Restore(const Callback& callback);

    Callback _clickDownCallback;
    Callback _clickUpCallback;
    Callback _clickExitCallback;
    Callback _clickDragEndCallback;
};

}  // namespace host
