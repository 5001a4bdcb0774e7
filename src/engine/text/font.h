#pragma once

#include "base/bytes.h"
#include "engine/scene/object.h"
#include "engine/text/character_info.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Vertical measures of a font at one size, in pixels.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;  // below the baseline, positive
    int lineHeight = 0;
};

/// How a glyph is drawn: pixel size, emboldened or not, and the outline's width (0 for the fill).
struct GlyphStyle {
    int size = 0;
    bool bold = false;
    int outline = 0;
};

/// A glyph ready to draw. The ink box is relative to the pen on the baseline, y downwards; a
/// blank has no ink (width 0) and no atlas region.
struct Glyph {
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    AtlasRegion region;
};

/// A font asset (TTF, OTF or TTC) and its glyph atlas. The same bytes are opened at each size on
/// first use; glyphs are drawn into the atlas when first asked for, for every size and style.
/// Main thread only.
class Font : public Object {
public:
    REELHOST_OBJECT(Font, Object)

    static constexpr int MaxSize = 300;
    static constexpr int MaxOutline = 16;

    /// A new font object over the bytes. Throws FormatError when they are not a font.
    static Font* Load(base::Bytes bytes, std::string name, int atlasPageSize = GlyphAtlas::DefaultPageSize);
    /// Maps the file rather than reading it, so a large font costs memory only for the glyphs
    /// drawn. Throws IoError when the file cannot be read, FormatError when it is not a font.
    static Font* LoadFromFile(const std::filesystem::path& path);
    /// Whether an asset path names a font file by its extension.
    static bool IsFontFile(std::string_view path);

    /// The font drawn when a label names none or its font is gone: the system's Latin and Chinese
    /// font, found on the first call. nullptr when the system has none; that is logged once and
    /// text then draws nothing.
    static Font* BuiltIn();
    /// Where the built-in font is looked for, first match wins; forgets the font found so far.
    static void SetBuiltInSearchPaths(std::vector<std::filesystem::path> paths);
    static const std::vector<std::filesystem::path>& BuiltInSearchPaths();

    Font(std::string name, FontBytes bytes, int atlasPageSize);
    ~Font() override;

    const std::string& FamilyName() const { return familyName; }

    /// Sizes are pixels from 1 to MaxSize; other values throw ArgumentError, as do outlines
    /// beyond MaxOutline.
    FontMetrics Metrics(int size, bool bold = false);
    bool Provides(char32_t character);
    int Advance(char32_t character, int size, bool bold = false);
    int Kerning(char32_t previous, char32_t next, int size, bool bold = false);
    /// The glyph, drawn into the atlas on first use. A glyph too large for an atlas page is
    /// logged and drawn as a blank.
    const Glyph& GetGlyph(char32_t character, GlyphStyle style);

    const GlyphAtlas& Atlas() const { return atlas; }

    /// The character table: every character drawn so far, once per size and weight (outlines
    /// left out), ordered by character and size. Coordinates are pixels from the pen on the
    /// baseline with y upwards; the quad (vert) spans the ink box from its top-left corner.
    std::vector<CharacterInfo> CharacterTable() const;

private:
    struct Entry {
        Glyph glyph;
        bool drawn = false;
        char32_t character = 0;
        GlyphStyle style;
    };
    FontFace& Face(GlyphStyle style);
    Entry& Find(char32_t character, GlyphStyle style);
    void Draw(char32_t character, GlyphStyle style, Entry& entry);

    FontBytes bytes;
    std::string familyName;
    std::map<std::uint32_t, std::unique_ptr<FontFace>> faces;
    std::unordered_map<std::uint64_t, Entry> glyphs;
    GlyphAtlas atlas;
};

}  // namespace engine
