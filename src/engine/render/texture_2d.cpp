/*
 * Keeps an image's pixels on the CPU and converts them from and to encoded image files. Decoded
 * rows are flipped on the way in and flipped again on the way out, so everything in between works
 * from the bottom row up. The pixel vector holds exactly width times height entries, which the
 * indexing relies on. A version number tells the renderer when its GPU copy is stale.
 */
#include "engine/render/texture_2d.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/image_header.h"
#include "engine/scene/object_table.h"

#include <algorithm>
#include <string>

namespace engine {

void (*Texture2D::releaseGpuCopy)(const GpuCopy& copy) = nullptr;

// Files store rows from the top, textures from the bottom.
static std::vector<Color32> FlipRows(std::span<const Color32> pixels, std::int32_t width,
                                     std::int32_t height) {
    // With a height of 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0. Applying it
    // twice restores the input, so one function serves both decoding and encoding.
    std::vector<Color32> flipped(pixels.size());
    for (std::int32_t row = 0; row < height; ++row)
        std::copy_n(pixels.begin() + std::ptrdiff_t(row) * width, width,
                    flipped.begin() + std::ptrdiff_t(height - 1 - row) * width);
    return flipped;
}

Texture2D::Texture2D(std::string name, std::int32_t width, std::int32_t height)
    : Object(std::move(name)), width(width), height(height) {
    // Has to precede the casts below, which would turn a negative side into a huge unsigned
    // number.
    if (width < 0 || height < 0) throw base::ArgumentError("a texture size cannot be negative");
    if (const auto problem = ImageSizeProblem(std::uint64_t(width), std::uint64_t(height)); !problem.empty())
        throw base::ArgumentError(std::string("texture size refused: ") + std::string(problem));
    // Widened to size_t before multiplying, so the product is not computed in 32 bits.
    pixels.assign(std::size_t(width) * std::size_t(height), Color32{0, 0, 0, 0});
}

Texture2D::~Texture2D() {
    // The hook is null without a GL context, and a name of 0 means that there is nothing to free.
    if (gpu.name && releaseGpuCopy) releaseGpuCopy(gpu);
}

Texture2D* Texture2D::Decode(const std::string& name, base::ByteView bytes) {
    try {
        // Decoding comes before the object is created, so damaged bytes leave no half-made texture
        // in the table.
        auto image = DecodeImage(bytes);
        auto* texture = ObjectTable::Create<Texture2D>(name, image.width, image.height);
        // No Apply() is needed: a new texture starts at version 1, while an empty GPU copy holds
        // version 0.
        texture->pixels = FlipRows(image.pixels, image.width, image.height);
        return texture;
    } catch (const std::exception& e) {
        base::log::Error("texture {}: {}", name, e.what());
        return nullptr;
    }
}

bool Texture2D::LoadImage(base::ByteView bytes) {
    const auto problem = TryLoadImage(bytes);
    if (problem.empty()) return true;
    base::log::Error("texture {}: {}", Name(), problem);
    return false;
}

std::string Texture2D::TryLoadImage(base::ByteView bytes) {
    try {
        auto image = DecodeImage(bytes);
        // The steps that can throw, decoding and flipping, finish before any member changes, so a
        // failure leaves the old image and size intact.
        pixels = FlipRows(image.pixels, image.width, image.height);
        width = image.width;
        height = image.height;
        // Moves the version on, so a GPU copy of the previous image is not taken for current.
        Apply();
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

base::Bytes Texture2D::EncodeToPng() const {
    return EncodePng(width, height, FlipRows(pixels, width, height));
}

base::Bytes Texture2D::EncodeToJpg(int quality) const {
    return EncodeJpeg(width, height, FlipRows(pixels, width, height), quality);
}

Color32 Texture2D::GetPixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw base::ArgumentError("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") is outside the texture");
    return pixels[std::size_t(y) * width + x];
}

void Texture2D::SetPixel(std::int32_t x, std::int32_t y, Color32 color) {
    // Called only for its bounds check, which throws before the write below can go outside the
    // vector.
    GetPixel(x, y);
    pixels[std::size_t(y) * width + x] = color;
}

void Texture2D::SetPixels(std::span<const Color32> values) {
    if (values.size() != pixels.size())
        throw base::ArgumentError("expected " + std::to_string(pixels.size()) + " pixels, got " +
                                  std::to_string(values.size()));
    std::copy(values.begin(), values.end(), pixels.begin());
}

}  // namespace engine
