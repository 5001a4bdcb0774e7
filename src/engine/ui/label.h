#pragma once

#include "engine/text/text_layout.h"
#include "engine/text/text_settings.h"
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

/// Text in the object's rectangle: wrapped or overflowing, aligned, with line spacing, an
/// optional outline and, with rich text on, colour and bold mark-up. A label with no font, or
/// whose font is gone, draws with the built-in font (Latin and Chinese). Bad UTF-8 shows as
/// replacement characters. The text is laid out again only when something it depends on changed.
class Label : public Graphic {
public:
    REELHOST_OBJECT(Label, Graphic)

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);
    /// nullptr when none is set or it was destroyed (the built-in font draws).
    Font* GetFont() const { return font.TryGet(); }
    void SetFont(Font* value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);
    void SetHorizontalOverflow(HorizontalOverflow value);
    void SetVerticalOverflow(VerticalOverflow value);
    /// Pixels of outline around each glyph (0: none) and its colour.
    int OutlineDistance() const { return outline; }
    void SetOutlineDistance(int value);
    base::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(base::Color value);
    /// How much the fill is thickened, -1 to 1 (0: as the font draws it); 1 adds an eighth of the
    /// font size around each glyph. Thinning is not drawn: below 0 draws as 0.
    float FaceDilate() const { return faceDilate; }
    void SetFaceDilate(float value);

    /// The width of the text on one line per paragraph, and its height wrapped at the current width.
    float PreferredWidth() override;
    float PreferredHeight() override;
    /// Lines after wrapping, as last laid out.
    int LineCount();

    Texture2D* MainTexture() const override { return texture.TryGet(); }
    /// Layouts built by every label; a steady screen adds none.
    static std::uint64_t LayoutCount() { return TextLayout::TotalRebuilds(); }

    static auto Fields() {
        return std::tuple_cat(
            Graphic::Fields(),
            std::tuple{
                base::Field{"text", &Label::text}, base::Field{"fontSize", &Label::fontSize},
                base::Field{"alignment", &Label::alignment}, base::Field{"lineSpacing", &Label::lineSpacing},
                base::Field{"richText", &Label::richText},
                base::Field{"horizontalOverflow", &Label::horizontalOverflow},
                base::Field{"verticalOverflow", &Label::verticalOverflow},
                base::Field{"outline", &Label::outline}, base::Field{"outlineColor", &Label::outlineColor},
                base::Field{"faceDilate", &Label::faceDilate}});
    }

protected:
    void PopulateMesh(Mesh2D& mesh, const Rect& rect) override;

private:
    TextSettings Settings(const Rect& rect) const;
    template <class T>
    void Change(T& field, const T& value);

    std::string text;
    Handle<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    int outline = 0;
    base::Color outlineColor{0, 0, 0, 1};
    float faceDilate = 0;

    TextLayout layout;
    Handle<Texture2D> texture;
};

}  // namespace engine
