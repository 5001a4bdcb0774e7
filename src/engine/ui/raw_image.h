#pragma once

#include "engine/render/texture_2d.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A texture (a photo, an avatar, a render) in the object's rectangle, showing the part of it
/// that `uvRect` picks in texture coordinates.
class RawImage : public Graphic {
public:
    REELHOST_OBJECT(RawImage, Graphic)

    Texture2D* GetTexture() const { return texture.TryGet(); }
    void SetTexture(Texture2D* value);
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value);

    Texture2D* MainTexture() const override { return texture.TryGet(); }
    float PreferredWidth() override;
    float PreferredHeight() override;

protected:
    void PopulateMesh(Mesh2D& mesh, const Rect& rect) override;

private:
    Handle<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
