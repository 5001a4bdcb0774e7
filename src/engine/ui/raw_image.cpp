/*
 * Shows a texture as a single quad. The setters mark the vertices dirty only on a real change, and
 * PopulateMesh builds the quad from the current UV rectangle.
 */
#include "engine/ui/raw_image.h"

namespace engine {

void RawImage::SetTexture(Texture2D* value) {
    if (texture.TryGet() == value) return;
    texture = Handle<Texture2D>(value);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& value) {
    if (uvRect == value) return;
    uvRect = value;
    SetVerticesDirty();
}

float RawImage::PreferredWidth() {
    const auto* current = texture.TryGet();
    // A texture 200 wide with a uvRect width of 0.5 prefers 100; without a live texture the answer
    // is 0.
    return current ? static_cast<float>(current->Width()) * uvRect.width : 0;
}

float RawImage::PreferredHeight() {
    const auto* current = texture.TryGet();
    return current ? static_cast<float>(current->Height()) * uvRect.height : 0;
}

void RawImage::PopulateMesh(Mesh2D& mesh, const Rect& rect) {
    AddQuad(mesh, rect, uvRect);
}

}  // namespace engine
