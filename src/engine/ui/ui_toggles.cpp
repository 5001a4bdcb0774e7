// Components whose only job is to be there: switching them marks the UI changed.
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

#include "engine/scene/scene_object.h"

namespace engine {

void GraphicRaycaster::OnEnable() {
    UiChanges::Bump();
}
void GraphicRaycaster::OnDisable() {
    UiChanges::Bump();
}

void RectMask::OnCreate() {
    RectOf(Owner());
}
void RectMask::OnEnable() {
    UiChanges::Bump();
}
void RectMask::OnDisable() {
    UiChanges::Bump();
}

}  // namespace engine
