/*
 * Recognises PNG and JPEG by their leading bytes, reads the claimed width and height without
 * decoding, and judges sizes against the engine's limits. ReadImageHeader checks the signature and
 * passes the bytes to the reader for that format, which relies on that check.
 */
#include "engine/render/image_header.h"

namespace engine {
namespace {

// Does no bounds check: the caller must know that four bytes exist from `at`.
std::uint32_t BigEndian32(base::ByteView bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::uint32_t BigEndian16(base::ByteView bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 8 | bytes[at + 1];
}

std::optional<ImageHeader> ReadPng(base::ByteView bytes) {
    // Signature (8), then the first chunk, which must be IHDR: length (4), type (4), width, height.
    if (bytes.size() < 24 || base::AsText(bytes.subspan(12, 4)) != "IHDR") return std::nullopt;
    // The 24 bytes checked above end exactly after the height, at offsets 20 to 23.
    return ImageHeader{ImageFormat::Png, BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

std::optional<ImageHeader> ReadJpeg(base::ByteView bytes) {
    // Walk the marker segments up to the frame header (SOF0 to SOF15, without DHT, JPG and DAC).
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const auto marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            // Moving one byte lets the next 0xFF be tried as the start of the marker.
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const auto length = BigEndian16(bytes, at + 2);
        // The length includes its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // After marker, length and a precision byte, the height comes before the width.
            return ImageHeader{ImageFormat::Jpeg, BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        // A segment at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(base::ByteView bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(std::begin(png), std::end(png), bytes.begin())) return ReadPng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes);
    return std::nullopt;
}

std::string_view ImageSizeProblem(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return "it has no pixels";
    if (width > kMaxImageSide || height > kMaxImageSide) return "a side is longer than 8192 pixels";
    // The side limit above keeps this product far from overflow. 4096 × 4096 takes exactly 64 MiB
    // and passes; 8192 × 8192 would take 256 MiB and is refused.
    if (width * height * 4 > kMaxImageBytes) return "it would take more than 64 MiB";
    return {};
}

}  // namespace engine
