/*
 * Copies glyph bitmaps into square pages, asking the newest page's packer for a spot and opening
 * another page when it has none. `packers` and `pages` grow together, so the last of each belong
 * to the same page.
 */
#include "engine/text/glyph_atlas.h"

#include "base/error.h"

#include <fmt/core.h>
#include <algorithm>

namespace engine {
namespace {

constexpr int Padding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize(pageSize) {
    if (pageSize < 16 || pageSize > 8192)
        throw base::ArgumentError(fmt::format("atlas page size {} is outside 16 to 8192", pageSize));
}

AtlasRegion GlyphAtlas::Add(int width, int height, std::span<const std::uint8_t> coverage, int pitch) {
    // The last row need not be padded to the full pitch: 3 by 2 pixels at pitch 4 need 4 + 3 = 7
    // bytes.
    if (width <= 0 || height <= 0 || pitch < width ||
        coverage.size() < static_cast<std::size_t>(pitch) * (height - 1) + width)
        throw base::ArgumentError(fmt::format("glyph bitmap {}x{} does not match its pixels", width, height));
    // Padding counts towards the limit, so a page of 512 takes bitmaps up to 511 a side. The spot
    // from a new page is used untested and relies on this check.
    if (width + Padding > pageSize || height + Padding > pageSize)
        throw base::ArgumentError(
            fmt::format("glyph bitmap {}x{} is larger than an atlas page of {}", width, height, pageSize));

    std::optional<ShelfPacker::Spot> spot;
    if (!packers.empty()) spot = packers.back().Place(width, height);
    if (!spot) {
        packers.emplace_back(pageSize, Padding);
        pages.push_back({pageSize, std::vector<std::uint8_t>(std::size_t(pageSize) * pageSize), 0});
        spot = packers.back().Place(width, height);
    }
    auto& page = pages.back();
    for (int row = 0; row < height; ++row) {
        const auto source = coverage.subspan(std::size_t(row) * pitch, width);
        std::copy(source.begin(), source.end(),
                  page.pixels.begin() +
                      static_cast<std::ptrdiff_t>(std::size_t(spot->y + row) * pageSize + spot->x));
    }
    ++page.version;
    ++version;
    return {static_cast<int>(pages.size()) - 1, spot->x, spot->y, width, height};
}

}  // namespace engine
