#include "engine/ui/font_textures.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/handle.h"
#include "engine/text/font.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct PageCopy {
    Handle<Font> font;
    int page = 0;
    Handle<Texture2D> texture;
    std::uint64_t version = ~0ull;       // none copied yet
    std::vector<std::uint8_t> coverage;  // what the texture shows, rows from the top
};

// Keyed by font id and page; a destroyed font's entries are found stale and replaced.
std::map<std::pair<std::uint64_t, int>, PageCopy>& Copies() {
    static std::map<std::pair<std::uint64_t, int>, PageCopy> copies;
    return copies;
}

std::vector<PageCopy*>& Pending() {
    static std::vector<PageCopy*> pending;
    return pending;
}

void CopyChangedRows(PageCopy& copy, const AtlasPage& source, Texture2D& texture) {
    // Glyphs arrive a few at a time, so only rows that changed are converted. The atlas keeps
    // rows from the top, textures from the bottom.
    const auto side = static_cast<std::size_t>(source.size);
    const auto pixels = texture.MutablePixels();
    for (std::size_t y = 0; y < side; ++y) {
        const auto* from = source.pixels.data() + y * side;
        auto* seen = copy.coverage.data() + y * side;
        if (std::memcmp(from, seen, side) == 0) continue;
        std::memcpy(seen, from, side);
        auto* row = pixels.data() + (side - 1 - y) * side;
        for (std::size_t x = 0; x < side; ++x) row[x] = Color32{255, 255, 255, from[x]};
    }
    texture.Apply();
    copy.version = source.version;
}

}  // namespace

Texture2D* FontTextures::PageTexture(Font& font, int page) {
    const auto pages = font.Atlas().Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
    const auto& source = pages[static_cast<std::size_t>(page)];
    const auto side = static_cast<std::size_t>(source.size);
    const auto id = font.Id();
    auto& copy = Copies()[{(std::uint64_t{id.index} << 32) | id.generation, page}];
    auto* texture = copy.texture.TryGet();
    if (!texture || texture->Width() != source.size) {
        std::erase(Pending(), &copy);
        texture = Create<Texture2D>(font.Name() + " atlas", source.size, source.size);
        // White everywhere, transparent until glyphs arrive.
        for (auto& pixel : texture->MutablePixels()) pixel = Color32{255, 255, 255, 0};
        copy = {Handle<Font>(&font), page, Handle<Texture2D>(texture), ~0ull,
                std::vector<std::uint8_t>(side * side)};
    }
    if (copy.version != source.version &&
        std::find(Pending().begin(), Pending().end(), &copy) == Pending().end())
        Pending().push_back(&copy);
    return texture;
}

void FontTextures::Flush() {
    const auto pending = std::exchange(Pending(), {});
    for (auto* copy : pending) {
        auto* font = copy->font.TryGet();
        auto* texture = copy->texture.TryGet();
        if (!font || !texture) continue;
        const auto pages = font->Atlas().Pages();
        if (copy->page >= static_cast<int>(pages.size())) continue;
        const auto& source = pages[static_cast<std::size_t>(copy->page)];
        if (copy->version != source.version && texture->Width() == source.size)
            CopyChangedRows(*copy, source, *texture);
    }
}

}  // namespace engine
