/*
 * Wraps one SDL_ttf font: opens it from shared bytes, resizes it, measures characters and renders
 * them as coverage bitmaps cropped to the ink. The library reads the bytes while the font is open,
 * so the face holds a share of them until after the font is closed. Measurements and renderings
 * follow the size last set, so callers choose the size first.
 */
#include "engine/text/font_face.h"

#include "base/error.h"

#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>

namespace engine {

struct FontFace::Handle {
    TTF_Font* font = nullptr;
};

namespace {

// Starts SDL_ttf on the first face. If that throws, the static stays uninitialised and the next
// face tries again.
void EnsureLibrary() {
    // Never shut down: fonts are engine objects that may be deleted as late as the process exit.
    static const bool ready = [] {
        if (TTF_Init() != 0)
            throw base::Error(fmt::format("the font rasteriser cannot start: {}", TTF_GetError()));
        return true;
    }();
    (void)ready;
}

// Takes ownership of the surface and returns one the caller must free. After a conversion the old
// surface is gone, and the result is null if the conversion failed.
SDL_Surface* AsArgb(SDL_Surface* surface) {
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

FontFace::FontFace(FontBytes fontBytes, int openSize, bool bold, int outline)
    : bytes(std::move(fontBytes)), handle(std::make_unique<Handle>()), size(openSize) {
    EnsureLibrary();
    if (bytes.view.empty()) throw base::FormatError("font data is empty");
    // SDL takes the length as an int, so anything larger would be cut by the cast below.
    if (bytes.view.size() > std::size_t(INT32_MAX)) throw base::FormatError("font data is too large");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.view.data(), static_cast<int>(bytes.view.size()));
    if (!stream) throw base::Error(fmt::format("font data cannot be read: {}", SDL_GetError()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails; the final 0
    // picks the first face of a collection.
    handle->font = TTF_OpenFontIndexRW(stream, 1, size, 0);
    if (!handle->font) throw base::FormatError(fmt::format("not a font: {}", TTF_GetError()));
    TTF_SetFontKerning(handle->font, 1);
    if (bold) TTF_SetFontStyle(handle->font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(handle->font, outline);
}

void FontFace::SetSize(int wanted) {
    if (wanted == size) return;
    if (TTF_SetFontSize(handle->font, wanted) != 0)
        throw base::Error(fmt::format("the font cannot be drawn at size {}: {}", wanted, TTF_GetError()));
    // Recorded only after success, so a failed resize is tried again rather than taken as done.
    size = wanted;
}

FontFace::~FontFace() {
    // The body runs before the members are destroyed, so `bytes` is still valid while the font
    // closes.
    if (handle->font) TTF_CloseFont(handle->font);
}

int FontFace::Ascent() const {
    return TTF_FontAscent(handle->font);
}

int FontFace::Descent() const {
    // SDL_ttf reports the descent as a negative offset from the baseline; the sign is turned here.
    return -TTF_FontDescent(handle->font);
}

int FontFace::LineSkip() const {
    return TTF_FontLineSkip(handle->font);
}

std::string FontFace::FamilyName() const {
    const char* name = TTF_FontFaceFamilyName(handle->font);
    return name ? name : "";
}

bool FontFace::Provides(char32_t character) {
    return TTF_GlyphIsProvided32(handle->font, character) != 0;
}

int FontFace::Advance(char32_t character) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(handle->font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
    return advance;
}

int FontFace::Kerning(char32_t previous, char32_t next) {
    // Its error value (-1) is also a real kerning, so ask only about glyphs the font has.
    if (!Provides(previous) || !Provides(next)) return 0;
    return TTF_GetFontKerningSizeGlyphs32(handle->font, previous, next);
}

GlyphBitmap FontFace::Render(char32_t character) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(handle->font, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
    // Blended rendering puts the glyph's coverage in the alpha channel, so the white colour has no
    // effect on the result.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(handle->font, character, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    surface = AsArgb(surface);
    if (!surface) return {};

    // The surface starts at the line's top (the baseline sits at the ascent) and at the pen, or
    // further left for a glyph that reaches behind the pen.
    SDL_LockSurface(surface);
    const auto alphaAt = [surface](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them beyond its width.
        // Alpha is the top byte of an ARGB8888 value on either byte order.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The box starts inside out, so the first inked pixel sets all four sides and x1 stays -1 when
    // there is no ink.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    GlyphBitmap bitmap;
    if (x1 >= 0) {
        // With minX -2 the surface starts two pixels behind the pen, so ink in column 0 gets left
        // -2. With minX 3 it starts at the pen, and the column is already the offset.
        bitmap.left = x0 + std::min(0, minX);
        // Ink starting in row 5 under an ascent of 20 gets top -15, which is 15 pixels above the
        // baseline.
        bitmap.top = y0 - Ascent();
        bitmap.width = x1 - x0 + 1;
        bitmap.height = y1 - y0 + 1;
        bitmap.coverage.resize(std::size_t(bitmap.width) * bitmap.height);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.coverage[std::size_t(y) * bitmap.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

}  // namespace engine
