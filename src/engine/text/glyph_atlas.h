#pragma once

#include "engine/text/shelf_packer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// One square page of glyph coverage, one byte a pixel (0 empty, 255 covered), rows top first.
/// The renderer keeps the `version` it uploaded and uploads again when it differs.
struct AtlasPage {
    int size = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

/// Where one bitmap landed in the atlas.
struct AtlasRegion {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

/// Glyph bitmaps packed into pages. When a page is full a new one is opened; earlier pages are
/// never written again, so their uploaded copies stay valid and their versions stay put.
class GlyphAtlas {
public:
    /// Small enough that a screen of Latin text fits one page without holding megabytes idle.
    static constexpr int DefaultPageSize = 512;

    explicit GlyphAtlas(int pageSize = DefaultPageSize);

    /// Copies a coverage bitmap (`pitch` bytes a row) into the atlas. Throws ArgumentError for a
    /// bitmap that no page could hold.
    AtlasRegion Add(int width, int height, std::span<const std::uint8_t> coverage, int pitch);

    std::span<const AtlasPage> Pages() const { return pages; }
    int PageSize() const { return pageSize; }
    /// Grows with every change to any page.
    std::uint64_t Version() const { return version; }

private:
    int pageSize;
    std::vector<AtlasPage> pages;
    std::vector<ShelfPacker> packers;
    std::uint64_t version = 0;
};

}  // namespace engine
