#pragma once

#include "base/vector.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <string>

namespace engine {

/// A rectangle of floats; for sprites, in texture pixels from the bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Edges in pixels that nine-slicing keeps unstretched: left, bottom, right, top.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const Border&, const Border&) = default;
};

/// A part of a texture to draw as an image. The sprite refers to its texture; destroying the
/// texture leaves a sprite that draws nothing.
class Sprite : public Object {
public:
    REELHOST_OBJECT(Sprite, Object)

    /// Throws ArgumentError when the rectangle leaves the texture, the pivot or border make no
    /// sense for it, or pixels per unit is not positive.
    Sprite(std::string name, Texture2D& texture, Rect rect, base::Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100, Border border = {});

    /// A sprite of a whole texture, centred.
    static Sprite* Create(Texture2D& texture);

    /// nullptr once the texture is destroyed.
    Texture2D* Texture() const { return texture.TryGet(); }
    const Rect& TextureRect() const { return rect; }
    /// The pivot as fractions of the rectangle, (0, 0) at its bottom-left.
    base::Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const Border& GetBorder() const { return border; }
    bool HasBorder() const {
        return border.left > 0 || border.bottom > 0 || border.right > 0 || border.top > 0;
    }
    /// The rectangle in texture coordinates (0 to 1).
    Rect UvRect() const;

private:
    Handle<Texture2D> texture;
    Rect rect;
    base::Vector2 pivot;
    float pixelsPerUnit;
    Border border;
};

}  // namespace engine
