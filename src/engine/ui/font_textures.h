#pragma once

namespace engine {

class Font;
class Texture2D;

/// The textures that show a font's glyph atlas: white, with the coverage as alpha. One is made
/// per atlas page when first asked for and refreshed when the page has changed since.
class FontTextures {
public:
    /// The texture of the font's atlas page, brought up to date; nullptr for a page the font
    /// does not have.
    static Texture2D* PageTexture(Font& font, int page);
};

}  // namespace engine
