#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class ImageFormat { Png, Jpeg };

/// What an image file's header claims, read without decoding it.
struct ImageHeader {
    ImageFormat format;
    std::uint32_t width;
    std::uint32_t height;
};

/// The header of PNG or JPEG bytes, or nothing when they are neither or the header is cut short.
/// Images are refused by size before they are decoded, so a tiny file claiming a huge image never
/// makes the decoder allocate for it.
std::optional<ImageHeader> ReadImageHeader(base::ByteView bytes);

/// The largest image the engine takes, per side and in decoded bytes.
inline constexpr std::uint32_t kMaxImageSide = 8192;
inline constexpr std::uint64_t kMaxImageBytes = 64ull << 20;

/// Why an image of that size is refused, or an empty text when it is acceptable.
std::string_view ImageSizeProblem(std::uint64_t width, std::uint64_t height);

}  // namespace engine
