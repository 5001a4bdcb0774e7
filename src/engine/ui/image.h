#pragma once

#include "engine/ui/graphic.h"

namespace engine {

/// How an image covers its rectangle: the sprite stretched once, nine-sliced along the sprite's
/// border (corners keep their size, edges and centre stretch), or filled up to `fillAmount`.
enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical };

/// A sprite (or, without one, a plain rectangle of its colour) in the object's rectangle.
class Image : public Graphic {
public:
    REELHOST_OBJECT(Image, Graphic)

    Sprite* GetSprite() const { return sprite.TryGet(); }
    void SetSprite(Sprite* value);
    ImageType GetImageType() const { return type; }
    void SetImageType(ImageType value);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value);
    /// 0 to 1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    /// Makes the rectangle the sprite's size in pixels.
    void SetNativeSize();

    Texture2D* MainTexture() const override;
    float PreferredWidth() override;
    float PreferredHeight() override;

    static auto Fields() {
        return std::tuple_cat(Graphic::Fields(),
                              std::tuple{base::Field{"type", &Image::type},
                                         base::Field{"preserveAspect", &Image::preserveAspect},
                                         base::Field{"fillCenter", &Image::fillCenter},
                                         base::Field{"fillMethod", &Image::fillMethod},
                                         base::Field{"fillAmount", &Image::fillAmount},
                                         base::Field{"fillFromEnd", &Image::fillFromEnd}});
    }

protected:
    void PopulateMesh(Mesh2D& mesh, const Rect& rect) override;

private:
    void PopulateSliced(Mesh2D& mesh, const Rect& rect, const Sprite& sprite) const;
    void PopulateFilled(Mesh2D& mesh, const Rect& rect, const Rect& uv) const;

    Handle<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    /// Fill from the right (horizontal) or the top (vertical) instead.
    bool fillFromEnd = false;
};

}  // namespace engine
