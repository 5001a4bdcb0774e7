#pragma once

#include "engine/text/text_layout_builder.h"
#include "engine/text/text_settings.h"

#include <cstdint>
#include <span>

namespace engine {

/// A label's laid-out text, kept until its settings change. `Update` with the same settings as
/// before costs one comparison, so a label may call it every frame.
class TextLayout {
public:
    /// Lays the text out again when the settings (or the font they resolve to) differ from the
    /// last call's. True when it did.
    bool Update(const TextSettings& settings);

    std::span<const GlyphQuad> Quads() const { return laidOut.quads; }
    /// The font whose atlas the quads refer to: the settings' font, else the built-in font, else
    /// nullptr (and no quads).
    Font* DrawnFont() const { return drawnFont.TryGet(); }
    int LineCount() const { return laidOut.lineCount; }
    float PreferredWidth() const { return laidOut.preferredWidth; }
    float PreferredHeight() const { return laidOut.preferredHeight; }

    /// Layouts built by this object, and by every layout in the process.
    std::uint64_t RebuildCount() const { return rebuilds; }
    static std::uint64_t TotalRebuilds();

private:
    TextSettings settings;
    Handle<Font> drawnFont;
    bool built = false;
    LaidOutText laidOut;
    std::uint64_t rebuilds = 0;
};

}  // namespace engine
