/*
 * Rebuilds a label's layout only when its settings or resolved font changed, and counts the
 * rebuilds per object and for the process.
 */
#include "engine/text/text_layout.h"

namespace engine {
namespace {

std::uint64_t& Total() {
    static std::uint64_t total = 0;
    return total;
}

}  // namespace

bool TextLayout::Update(const TextSettings& next) {
    Font* font = next.font.TryGet();
    if (!font) font = Font::BuiltIn();
    const Handle<Font> resolved(font);
    // Without the built flag, a first call with default settings could be skipped.
    if (built && resolved == drawnFont && next == settings) return false;
    laidOut = BuildTextLayout(next, font);
    settings = next;
    drawnFont = resolved;
    built = true;
    ++rebuilds;
    ++Total();
    return true;
}

std::uint64_t TextLayout::TotalRebuilds() {
    return Total();
}

}  // namespace engine
