/*
 * Describes a rectangle of a texture and checks, when it is made, that the rectangle and its
 * border fit. The texture is held through a handle, so its size is looked up again whenever
 * texture coordinates are needed.
 */
#include "engine/render/sprite.h"

#include "base/error.h"
#include "engine/scene/object_table.h"

namespace engine {

Sprite::Sprite(std::string name, Texture2D& texture, Rect rect, base::Vector2 pivot, float pixelsPerUnit,
               Border border)
    : Object(std::move(name)),
      texture(texture),
      rect(rect),
      pivot(pivot),
      pixelsPerUnit(pixelsPerUnit),
      border(border) {
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > float(texture.Width()) || rect.y + rect.height > float(texture.Height()))
        throw base::ArgumentError("the sprite's rectangle is not inside its texture");
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0)) throw base::ArgumentError("pixels per unit must be positive");
    // Opposite borders may meet but not overlap: 10 and 10 fit a width of 20, 10 and 11 do not.
    if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0 ||
        border.left + border.right > rect.width || border.bottom + border.top > rect.height)
        throw base::ArgumentError("the sprite's border does not fit its rectangle");
}

Sprite* Sprite::Create(Texture2D& texture) {
    return ObjectTable::Create<Sprite>(texture.Name(), texture,
                                       Rect{0, 0, float(texture.Width()), float(texture.Height())});
}

Rect Sprite::UvRect() const {
    const auto* owner = texture.TryGet();
    // A destroyed texture gives an empty rectangle, which also avoids reading a size that no
    // longer exists.
    if (!owner) return {};
    const float w = float(owner->Width()), h = float(owner->Height());
    // In a 256 by 128 texture, the rectangle (64, 32, 128, 64) becomes (0.25, 0.25, 0.5, 0.5).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
