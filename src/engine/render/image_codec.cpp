/*
 * Turns PNG and JPEG bytes into packed RGBA pixels and back through SDL_image. Decoding reads the
 * header and applies the size limits first, then decodes, converts to one pixel format, checks the
 * size again and copies the rows out. Encoding lays a surface over the caller's pixels and lets
 * SDL_image write it through a custom stream that appends to a byte vector. Failures leave as
 * exceptions, with surfaces freed by their owning pointer.
 */
#include "engine/render/image_codec.h"

#include "base/error.h"
#include "engine/render/image_header.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The static's initialiser runs on the first call only, and C++ makes concurrent first calls wait
// for it.
void StartCodecs() {
    static const bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

// A write-only stream into a byte vector, so that encoding needs no size up front.
size_t WriteToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto& bytes = *static_cast<base::Bytes*>(stream->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size * count);
    // SDL counts items here, not bytes: size 4 and count 10 append 40 bytes and return 10. A
    // smaller number would read as a failed write.
    return count;
}

Sint64 NoSize(SDL_RWops*) {
    return -1;
}

// Refusing to seek keeps the stream append-only, since WriteToBytes has no position to move.
Sint64 NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}

size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees the stream object alone; the byte vector belongs to the encoding function.
int CloseStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The stream keeps the address of `bytes`, so the vector must outlive it. Both encoders pass 1 to
// the save call, which hands SDL_image the duty of closing the stream.
SDL_RWops* StreamInto(base::Bytes& bytes) {
    auto* stream = SDL_AllocRW();
    if (!stream) throw base::Error("no memory for an image stream");
    stream->size = NoSize;
    stream->seek = NoSeek;
    stream->read = NoRead;
    stream->write = WriteToBytes;
    stream->close = CloseStream;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    return stream;
}

// The surface borrows the pixels without copying, so they must stay alive as long as it does. Rows
// are taken as unpadded: a width of 100 gives a pitch of 400 bytes.
Surface Wrap(std::int32_t width, std::int32_t height, std::span<const Color32> pixels) {
    if (pixels.size() != std::size_t(width) * std::size_t(height))
        throw base::ArgumentError("the pixels do not match the image size");
    // SDL does not write through a surface it is given for saving, whatever the signature says.
    auto* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw base::Error(std::string("cannot wrap the pixels: ") + SDL_GetError());
    return Surface(surface);
}

}  // namespace

DecodedImage DecodeImage(base::ByteView bytes) {
    const auto header = ReadImageHeader(bytes);
    if (!header) throw base::FormatError("not a PNG or JPEG image");
    if (const auto problem = ImageSizeProblem(header->width, header->height); !problem.empty())
        throw base::FormatError(std::string("the image is refused: ") + std::string(problem));
    StartCodecs();
    auto* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream whether or not loading succeeds.
    Surface decoded(IMG_Load_RW(stream, 1));
    if (!decoded) throw base::FormatError(std::string("the image cannot be decoded: ") + IMG_GetError());
    // Palette, grey and RGB images all become four bytes per pixel in the order of Color32, which
    // the row copy below relies on.
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw base::FormatError(std::string("the image cannot be converted: ") + SDL_GetError());
    // The decoder may disagree with the header we checked; trust only what it produced.
    if (!ImageSizeProblem(std::uint64_t(rgba->w), std::uint64_t(rgba->h)).empty())
        throw base::FormatError("the decoded image has a refused size");

    DecodedImage image{rgba->w, rgba->h, std::vector<Color32>(std::size_t(rgba->w) * std::size_t(rgba->h))};
    SDL_LockSurface(rgba.get());
    // Rows are copied singly because SDL may pad them: the source advances by pitch in bytes, the
    // target by width in pixels.
    for (std::int32_t row = 0; row < image.height; ++row)
        std::memcpy(image.pixels.data() + std::size_t(row) * image.width,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * rgba->pitch,
                    std::size_t(image.width) * 4);
    SDL_UnlockSurface(rgba.get());
    return image;
}

base::Bytes EncodePng(std::int32_t width, std::int32_t height, std::span<const Color32> pixels) {
    const auto surface = Wrap(width, height, pixels);
    base::Bytes bytes;
    if (IMG_SavePNG_RW(surface.get(), StreamInto(bytes), 1) != 0)
        throw base::Error(std::string("cannot encode a PNG: ") + IMG_GetError());
    return bytes;
}

base::Bytes EncodeJpeg(std::int32_t width, std::int32_t height, std::span<const Color32> pixels,
                       int quality) {
    if (quality < 1 || quality > 100) throw base::ArgumentError("JPEG quality is 1 to 100");
    StartCodecs();
    const auto surface = Wrap(width, height, pixels);
    base::Bytes bytes;
    if (IMG_SaveJPG_RW(surface.get(), StreamInto(bytes), 1, quality) != 0)
        throw base::Error(std::string("cannot encode a JPEG: ") + IMG_GetError());
    return bytes;
}

}  // namespace engine
