#pragma once

#include <optional>
#include <vector>

namespace engine {

/// Places rectangles on one square page in rows ("shelves"). Glyphs of one size have nearly one
/// height, so rows waste little, and a placement never moves: pixels already uploaded stay valid.
class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };

    /// `padding` empty pixels are kept right of and below every rectangle, so that filtering
    /// never bleeds one glyph into the next.
    ShelfPacker(int pageSize, int padding);

    /// Where a rectangle of that size goes, or nothing when the page has no room left for it.
    std::optional<Spot> Place(int width, int height);

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    int pageSize;
    int padding;
    int nextShelfY = 0;
    std::vector<Shelf> shelves;
};

}  // namespace engine
