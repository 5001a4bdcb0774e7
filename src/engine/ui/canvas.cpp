/*
 * Holds a canvas's settings and finds where it stands among other canvases. The setters go through
 * UiChanges, while enabling and disabling register the canvas with the UI system. Whether it is a
 * root is worked out from the hierarchy at each call, not stored.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode value) {
    UiChanges::Set(renderMode, value);
}

void Canvas::SetWorldCamera(CameraComponent* camera) {
    if (worldCamera.Get() == camera) return;
    worldCamera.Set(camera);
    UiChanges::Bump();
}

void Canvas::SetSortingLayerName(const std::string& name) {
    UiChanges::Set(sortingLayerName, name);
}

std::int32_t Canvas::SortingLayerId() const {
    return SortingLayers::IdOf(sortingLayerName);
}

// Only the name is stored; the id is looked up from it and turned back into it.
void Canvas::SetSortingLayerId(std::int32_t id) {
    SetSortingLayerName(SortingLayers::NameOf(id));
}

void Canvas::SetSortingOrder(std::int32_t value) {
    UiChanges::Set(sortingOrder, value);
}

void Canvas::SetOverrideSorting(bool value) {
    UiChanges::Set(overrideSorting, value);
}

void Canvas::SetScaleFactor(float value) {
    // Zero, negative and NaN factors all become 1, so the stored factor stays positive.
    UiChanges::Set(scaleFactor, value > 0 ? value : 1.0f);
}

Canvas* CanvasAbove(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    const auto* parent = GetTransform().Parent();
    // The search starts at the parent, since from its own object an enabled canvas would find
    // itself.
    return parent ? CanvasAbove(parent->Owner()) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

void Canvas::OnCreate() {
    RectOf(Owner());
}

void Canvas::OnEnable() {
    UiSystem::Instance().AddCanvas(*this);
}

void Canvas::OnDisable() {
    UiSystem::Instance().RemoveCanvas(*this);
}

}  // namespace engine
