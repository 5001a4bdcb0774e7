#pragma once

#include "base/bytes.h"
#include "base/vector.h"
#include "engine/render/mesh_2d.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat, Mirror };

/// An image asset: RGBA8 pixels on the CPU, and a GPU copy that the renderer makes the first time
/// the texture is drawn and refreshes after `Apply()`. Pixel (0, 0) is the bottom-left corner,
/// where texture coordinate (0, 0) is.
class Texture2D : public Object {
public:
    REELHOST_OBJECT(Texture2D, Object)

    /// A texture of that size, all transparent black. Throws ArgumentError for a size the engine
    /// refuses (no pixels, a side over 8192, more than 64 MiB).
    Texture2D(std::string name, std::int32_t width, std::int32_t height);
    ~Texture2D() override;

    /// Decodes PNG or JPEG bytes into a new texture; nullptr, with an error line naming `name`,
    /// when they are neither, are damaged or claim a size the engine refuses.
    static Texture2D* Decode(const std::string& name, base::ByteView bytes);

    /// Replaces size and pixels with the decoded PNG or JPEG bytes; false (with an error line)
    /// when they are not a usable image, and the texture is left as it was.
    bool LoadImage(base::ByteView bytes);
    /// As LoadImage, but hands the reason back instead of logging it: empty once the pixels were
    /// replaced, else why the bytes are not a usable image.
    std::string TryLoadImage(base::ByteView bytes);

    /// The pixels as a PNG file, exactly.
    base::Bytes EncodeToPng() const;
    /// The pixels as a JPEG file of the given quality (1 to 100); alpha is dropped.
    base::Bytes EncodeToJpg(int quality = 75) const;

    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }

    /// Throws ArgumentError outside the texture.
    Color32 GetPixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, Color32 color);
    /// Rows from the bottom; throws ArgumentError unless there are exactly width × height.
    void SetPixels(std::span<const Color32> pixels);
    std::span<const Color32> Pixels() const { return pixels; }
    /// The pixels to change in place, rows from the bottom; call Apply() afterwards.
    std::span<Color32> MutablePixels() { return pixels; }
    /// Sends changed pixels to the GPU before the texture is drawn next.
    void Apply() { ++version; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    /// Grows with every `Apply()`; the renderer uploads when it differs from what it holds.
    std::uint64_t Version() const { return version; }

    /// The GPU copy, kept by the GL back end. A name of 0 means none yet.
    struct GpuCopy {
        std::uint64_t context = 0;  // which GL back end made it; another one starts afresh
        std::uint32_t name = 0;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
    };
    GpuCopy& Gpu() const { return gpu; }

    /// How the GL back end frees a GPU copy whose texture goes away; nullptr without a context.
    static void (*releaseGpuCopy)(const GpuCopy& copy);

private:
    std::int32_t width;
    std::int32_t height;
    std::vector<Color32> pixels;
    std::uint64_t version = 1;
    mutable GpuCopy gpu;
};

}  // namespace engine
