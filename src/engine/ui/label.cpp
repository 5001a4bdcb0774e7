/*
 * Draws text by passing the label's properties to a TextLayout and turning the quads it returns
 * into mesh vertices. Setters only mark the mesh dirty; measuring and drawing both build fresh
 * TextSettings and call layout.Update before they read a result, so neither sees a stale layout.
 * PopulateMesh also picks the atlas texture that MainTexture returns, so that texture is only
 * known once a mesh has been built.
 */
#include "engine/ui/label.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/font_textures.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Defined here rather than in the header because only this file's setters instantiate it; a use
// from another source file would not find the definition.
template <class T>
void Label::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
}

void Label::SetText(const std::string& value) {
    Change(text, value);
}
void Label::SetFont(Font* value) {
    if (font.TryGet() == value) return;
    font = Handle<Font>(value);
    SetVerticesDirty();
}
void Label::SetFontSize(int value) {
    Change(fontSize, value);
}
void Label::SetAlignment(TextAnchor value) {
    Change(alignment, value);
}
void Label::SetLineSpacing(float value) {
    Change(lineSpacing, value);
}
void Label::SetRichText(bool value) {
    Change(richText, value);
}
void Label::SetHorizontalOverflow(HorizontalOverflow value) {
    Change(horizontalOverflow, value);
}
void Label::SetVerticalOverflow(VerticalOverflow value) {
    Change(verticalOverflow, value);
}
void Label::SetOutlineDistance(int value) {
    Change(outline, value);
}
void Label::SetOutlineColor(base::Color value) {
    Change(outlineColor, value);
}
void Label::SetFaceDilate(float value) {
    // std::clamp does not stop a NaN, and a NaN never equals itself, so it would make every later
    // call look like a change.
    if (!std::isfinite(value)) throw base::ArgumentError("face dilation must be a finite number");
    Change(faceDilate, std::clamp(value, -1.0f, 1.0f));
}

TextSettings Label::Settings(const Rect& rect) const {
    TextSettings settings;
    settings.text = text;
    settings.font = font;
    settings.size = fontSize;
    settings.width = rect.width;
    settings.height = rect.height;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    // The tinted colour goes into the settings because the layout gives each quad its own colour;
    // PopulateMesh reads quad.color, not VertexColor().
    settings.color = VertexColor();
    // Rounded to whole pixels: dilation 0.5 at font size 32 gives 2, while 0.1 at size 14 rounds
    // to 0.
    settings.dilate = faceDilate > 0 ? static_cast<int>(std::lround(faceDilate * float(fontSize) / 8)) : 0;
    settings.outline = outline;
    settings.outlineColor = outlineColor;
    return settings;
}

float Label::PreferredWidth() {
    layout.Update(Settings(GetRectTransform().GetRect()));
    return layout.PreferredWidth();
}

float Label::PreferredHeight() {
    layout.Update(Settings(GetRectTransform().GetRect()));
    return layout.PreferredHeight();
}

int Label::LineCount() {
    layout.Update(Settings(GetRectTransform().GetRect()));
    return layout.LineCount();
}

void Label::PopulateMesh(Mesh2D& mesh, const Rect& rect) {
    layout.Update(Settings(rect));
    auto* drawn = layout.DrawnFont();
    const auto quads = layout.Quads();
    // The mesh was emptied before this call, so returning here draws nothing; the old texture is
    // let go as well.
    if (!drawn || quads.empty()) {
        texture = {};
        return;
    }
    // One graphic draws with one texture: the first page's. A text that spills onto another page
    // of its font's atlas loses those glyphs, which only very large or very varied texts do.
    const int page = quads.front().page;
    texture = Handle<Texture2D>(FontTextures::PageTexture(*drawn, page));
    bool skipped = false;
    const float top = rect.y + rect.height;
    for (const auto& quad : quads) {
        if (quad.page != page) {
            skipped = true;
            continue;
        }
        const auto c = Color32::From(quad.color);
        // Quads measure down from the rectangle's top-left; the atlas's v grows downwards too,
        // and its texture was flipped to the engine's bottom-up rows.
        const float x0 = rect.x + quad.left, x1 = rect.x + quad.right;
        // Flips both axes. With top at 50, a quad from 10 to 30 down spans y 20 to 40; atlas v
        // from 0.25 to 0.5 becomes 0.5 to 0.75.
        const float y0 = top - quad.bottom, y1 = top - quad.top;
        const float v0 = 1 - quad.v1, v1 = 1 - quad.v0;
        mesh.AddQuad({{x0, y0}, {quad.u0, v0}, c}, {{x0, y1}, {quad.u0, v1}, c}, {{x1, y1}, {quad.u1, v1}, c},
                     {{x1, y0}, {quad.u1, v0}, c});
    }
    // Reported after the loop, so a rebuild warns once however many glyphs it skipped.
    if (skipped)
        base::log::Warning("{}: the text spans several atlas pages; some glyphs are not drawn",
                           Owner().Name());
}

}  // namespace engine
