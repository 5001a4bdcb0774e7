/*
 * Turns a sprite, the fill settings and a rectangle into quads. Setters mark the mesh dirty only
 * on a real change; the next UpdateMesh then reaches PopulateMesh, which chooses between
 * nine-sliced, partly filled and plain drawing. Positions come from the rectangle and uv
 * coordinates from the sprite's UvRect, so each drawing path has to cut both in step. Without a
 * sprite the same paths draw a plain rectangle with uv from 0 to 1.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void Change(Image& image, T& field, const T& value) {
    if (field == value) return;
    field = value;
    image.SetVerticesDirty();
}

// Fits a rectangle of the sprite's aspect inside `rect`, centred.
Rect FitAspect(const Rect& rect, float aspect) {
    // Also keeps the divisions below away from zero. With aspect 1, a 200 by 100 rectangle is too
    // wide (2 > 1), so the result is 100 by 100, moved right by 50.
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

}  // namespace

void Image::SetSprite(Sprite* value) {
    if (sprite.TryGet() == value) return;
    sprite = Handle<Sprite>(value);
    SetVerticesDirty();
}
void Image::SetImageType(ImageType value) {
    Change(*this, type, value);
}
void Image::SetPreserveAspect(bool value) {
    Change(*this, preserveAspect, value);
}
void Image::SetFillCenter(bool value) {
    Change(*this, fillCenter, value);
}
void Image::SetFillMethod(FillMethod value) {
    Change(*this, fillMethod, value);
}
void Image::SetFillAmount(float value) {
    // Clamped before the comparison: setting 1.5 when the amount is already 1 changes nothing and
    // costs no rebuild.
    Change(*this, fillAmount, std::clamp(value, 0.0f, 1.0f));
}
Texture2D* Image::MainTexture() const {
    const auto* current = sprite.TryGet();
    return current ? current->Texture() : nullptr;
}

float Image::PreferredWidth() {
    const auto* current = sprite.TryGet();
    return current ? current->TextureRect().width : 0;
}

float Image::PreferredHeight() {
    const auto* current = sprite.TryGet();
    return current ? current->TextureRect().height : 0;
}

void Image::SetNativeSize() {
    if (!sprite.TryGet()) return;
    auto& rect = GetRectTransform();
    // With both anchors at one point the size delta is the size itself; with the anchors apart it
    // would be added to the span between them.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

void Image::PopulateMesh(Mesh2D& mesh, const Rect& rect) {
    const auto* current = sprite.TryGet();
    // A sprite whose texture is gone draws nothing rather than a white box.
    if (current && !current->Texture()) return;
    const Rect uv = current ? current->UvRect() : Rect{0, 0, 1, 1};
    // Sliced needs a border to cut along. A sprite without one, or no sprite at all, falls through
    // to the single quad at the end, where preserveAspect applies; the sliced and filled paths
    // ignore that flag.
    if (current && type == ImageType::Sliced && current->HasBorder()) {
        PopulateSliced(mesh, rect, *current);
        return;
    }
    if (type == ImageType::Filled) {
        PopulateFilled(mesh, rect, uv);
        return;
    }
    const auto& source = current ? current->TextureRect() : Rect{};
    // Without a sprite `source` is an empty rectangle, so this test also guards the division by
    // its height.
    const bool fit = preserveAspect && current && source.height > 0;
    AddQuad(mesh, fit ? FitAspect(rect, source.width / source.height) : rect, uv);
}

void Image::PopulateSliced(Mesh2D& mesh, const Rect& rect, const Sprite& source) const {
    const auto& border = source.GetBorder();
    const auto& texel = source.TextureRect();
    const auto uv = source.UvRect();
    // Borders wider than the rectangle shrink in proportion, so opposite corners meet but never cross.
    float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
    // Each axis shrinks on its own. Borders of 10 and 10 in a width of 12 scale by 0.6 to 6 each,
    // which leaves the middle column no width.
    if (left + right > rect.width && left + right > 0) {
        const float scale = rect.width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float scale = rect.height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The uv cuts use the unscaled borders, so a shrunken corner still shows its whole piece of
    // the sprite, only smaller. For uv.x 0.5, uv.width 0.25, a texel width of 100 and a left
    // border of 10, the first cut lies at 0.525.
    const float us[4] = {uv.x, uv.x + uv.width * border.left / texel.width,
                         uv.x + uv.width * (1 - border.right / texel.width), uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * border.bottom / texel.height,
                         uv.y + uv.height * (1 - border.top / texel.height), uv.y + uv.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            // Skips cells without area, such as the side columns of a border that is zero on the
            // left and right.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            AddQuad(mesh, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                    {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
        }
}

void Image::PopulateFilled(Mesh2D& mesh, const Rect& rect, const Rect& uv) const {
    if (fillAmount <= 0) return;
    // The quad and its uv are cut by the same fraction, so the sprite is revealed rather than
    // squeezed. At 0.25 a 200 wide rectangle draws 50 units, starting at rect.x, or at rect.x +
    // 150 with fillFromEnd.
    Rect part = rect, partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * fillAmount;
        partUv.width = uv.width * fillAmount;
        if (fillFromEnd) {
            part.x = rect.x + rect.width - part.width;
            partUv.x = uv.x + uv.width - partUv.width;
        }
    } else {
        part.height = rect.height * fillAmount;
        partUv.height = uv.height * fillAmount;
        if (fillFromEnd) {
            part.y = rect.y + rect.height - part.height;
            partUv.y = uv.y + uv.height - partUv.height;
        }
    }
    AddQuad(mesh, part, partUv);
}

}  // namespace engine
