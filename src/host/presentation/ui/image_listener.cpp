/*
 * Forwards four pointer events to their callbacks; all but the press go through Restore.
 */
#include "host/presentation/ui/image_listener.h"

#include "host/presentation/ui/callback_call.h"

namespace host {

void ImageListener::OnPointerDown(engine::PointerEventData&) {
    CallCopy(_clickDownCallback, this);
}

void ImageListener::OnPointerUp(engine::PointerEventData&) {
    Restore(_clickUpCallback);
}

void ImageListener::OnPointerExit(engine::PointerEventData&) {
    Restore(_clickExitCallback);
}

void ImageListener::OnEndDrag(engine::PointerEventData&) {
    Restore(_clickDragEndCallback);
}

void ImageListener::Restore(const Callback& callback) {
    // Set before the callback, so a callback that turns the raycast target off again has the last
    // word.
    SetRaycastTarget(true);
    CallCopy(callback, this);
}

}  // namespace host
