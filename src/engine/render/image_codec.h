#pragma once

#include "base/bytes.h"
#include "engine/render/mesh_2d.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Decoded pixels, rows from the top as image files store them.
struct DecodedImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Color32> pixels;
};

/// PNG and JPEG in both directions. Throws FormatError for bytes that are not an image of an
/// acceptable size, naming the reason.
DecodedImage DecodeImage(base::ByteView bytes);

/// `pixels` holds rows from the top.
base::Bytes EncodePng(std::int32_t width, std::int32_t height, std::span<const Color32> pixels);
base::Bytes EncodeJpeg(std::int32_t width, std::int32_t height, std::span<const Color32> pixels, int quality);

}  // namespace engine
