/*
 * Keeps a graphic's colour, tint, material and ray flag, and rebuilds its cached mesh on demand.
 * Setters that alter vertices set meshDirty; UpdateMesh later clears it, empties the mesh and
 * passes it to the subclass's PopulateMesh. Enabling ties the graphic to its rectangle through the
 * rectangle's `graphic` pointer, and disabling unties it.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

namespace engine {

void Graphic::SetColor(base::Color value) {
    if (UiChanges::Set(color, value)) meshDirty = true;
}

// The material is not part of the vertices, so a change is announced without marking the mesh
// dirty.
void Graphic::SetMaterial(Material* value) {
    if (material.TryGet() == value) return;
    material = Handle<Material>(value);
    UiChanges::Bump();
}

void Graphic::SetRaycastTarget(bool value) {
    UiChanges::Set(raycastTarget, value);
}

void Graphic::SetTint(base::Color value) {
    if (UiChanges::Set(tint, value)) meshDirty = true;
}

base::Color Graphic::VertexColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

void Graphic::SetVerticesDirty() {
    meshDirty = true;
    UiChanges::Bump();
}

void Graphic::UpdateMesh() {
    const auto& rect = GetRectTransform().LaidOutRect();
    if (!meshDirty && rect == meshRect) return;
    // Cleared before PopulateMesh, so a SetVerticesDirty() made while filling survives to the next
    // call.
    meshDirty = false;
    meshRect = rect;
    mesh.Rebuild();
    ++rebuildCount;
    PopulateMesh(mesh, rect);
}

RectTransform& Graphic::GetRectTransform() const {
    return RectOf(Owner());
}

void Graphic::AddQuad(Mesh2D& target, const Rect& rect, const Rect& uv) const {
    const auto c = Color32::From(VertexColor());
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    target.AddQuad({{x0, y0}, {u0, v0}, c}, {{x0, y1}, {u0, v1}, c}, {{x1, y1}, {u1, v1}, c},
                   {{x1, y0}, {u1, v0}, c});
}

void Graphic::OnCreate() {
    RectOf(Owner());
}

void Graphic::OnEnable() {
    GetRectTransform().graphic = this;
    meshDirty = true;
    UiChanges::Bump();
}

void Graphic::OnDisable() {
    auto& rect = GetRectTransform();
    // Another graphic enabled later on the same object may hold the slot by now, and must keep it.
    if (rect.graphic == this) rect.graphic = nullptr;
    UiChanges::Bump();
}

}  // namespace engine
