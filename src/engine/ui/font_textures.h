#pragma once

namespace engine {

class Font;
class Texture2D;

/// The textures that show a font's glyph atlas: white, with the coverage as alpha. One is made
/// per atlas page when first asked for; changed pages are copied over once per UI pass, however
/// many labels added glyphs to them.
class FontTextures {
public:
    /// The texture of the font's atlas page, to be brought up to date by the next `Flush`;
    /// nullptr for a page the font does not have.
    static Texture2D* PageTexture(Font& font, int page);
    /// Copies the pages asked for since the last call where they changed.
    static void Flush();
};

}  // namespace engine
