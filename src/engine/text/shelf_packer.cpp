#include "engine/text/shelf_packer.h"

namespace engine {

ShelfPacker::ShelfPacker(int pageSize, int padding) : pageSize(pageSize), padding(padding) {}

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int width, int height) {
    const int w = width + padding;
    const int h = height + padding;
    if (width <= 0 || height <= 0 || w > pageSize || h > pageSize) return std::nullopt;

    // The lowest shelf that takes it without wasting more than a third of its height, so that a
    // small glyph does not sit in a row cut for a large one while a fitting row exists.
    Shelf* best = nullptr;
    for (auto& shelf : shelves) {
        if (shelf.height < h || shelf.used + w > pageSize || shelf.height * 2 > h * 3) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best && nextShelfY + h <= pageSize) {
        shelves.push_back({nextShelfY, h, 0});
        nextShelfY += h;
        best = &shelves.back();
    }
    if (!best) {
        // The page is nearly full: any shelf with room will do before giving up.
        for (auto& shelf : shelves)
            if (shelf.height >= h && shelf.used + w <= pageSize) {
                best = &shelf;
                break;
            }
    }
    if (!best) return std::nullopt;
    const Spot spot{best->used, best->y};
    best->used += w;
    return spot;
}

}  // namespace engine
