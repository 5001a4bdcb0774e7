#include "engine/ui/font_textures.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/handle.h"
#include "engine/text/font.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct PageCopy {
    Handle<Texture2D> texture;
    std::uint64_t version = ~0ull;  // none uploaded yet
};

// Keyed by font id and page; a destroyed font's entries are found stale and replaced.
std::map<std::pair<std::uint64_t, int>, PageCopy>& Copies() {
    static std::map<std::pair<std::uint64_t, int>, PageCopy> copies;
    return copies;
}

}  // namespace

Texture2D* FontTextures::PageTexture(Font& font, int page) {
    const auto pages = font.Atlas().Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
    const auto& source = pages[static_cast<std::size_t>(page)];
    const auto id = font.Id();
    auto& copy = Copies()[{(std::uint64_t{id.index} << 32) | id.generation, page}];
    auto* texture = copy.texture.TryGet();
    if (!texture || texture->Width() != source.size) {
        texture = Create<Texture2D>(font.Name() + " atlas", source.size, source.size);
        copy = {Handle<Texture2D>(texture), ~0ull};
    }
    if (copy.version == source.version) return texture;
    // The atlas keeps rows from the top, textures from the bottom.
    std::vector<Color32> pixels(static_cast<std::size_t>(source.size) *
                                static_cast<std::size_t>(source.size));
    for (int y = 0; y < source.size; ++y)
        for (int x = 0; x < source.size; ++x)
            pixels[static_cast<std::size_t>((source.size - 1 - y) * source.size + x)] = {
                255, 255, 255, source.pixels[static_cast<std::size_t>(y * source.size + x)]};
    texture->SetPixels(pixels);
    texture->Apply();
    copy.version = source.version;
    return texture;
}

}  // namespace engine
