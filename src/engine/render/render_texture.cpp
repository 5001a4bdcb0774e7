/*
 * Keeps the textures that cameras draw into within one size limit and drops their GPU copies on
 * request. The limit combines the engine's own bound with a driver value shared by the whole
 * process.
 */
#include "engine/render/render_texture.h"

#include "base/error.h"
#include "engine/render/image_header.h"

#include <algorithm>

namespace engine {
namespace {

std::int32_t driverMaxSide = 0;

std::int32_t CheckedSide(std::int32_t side) {
    if (side <= 0) throw base::ArgumentError("a render texture needs sides of at least 1 pixel");
    if (side > RenderTexture::MaxSide())
        throw base::ArgumentError("a render texture side of " + std::to_string(side) +
                                  " pixels is longer than the limit of " +
                                  std::to_string(RenderTexture::MaxSide()));
    return side;
}

}  // namespace

// Both sides are checked while the base class's arguments are evaluated, so a refused size throws
// before any pixels are allocated.
RenderTexture::RenderTexture(std::string name, std::int32_t width, std::int32_t height)
    : Texture2D(std::move(name), CheckedSide(width), CheckedSide(height)) {}

std::int32_t RenderTexture::MaxSide() {
    const auto engineLimit = static_cast<std::int32_t>(kMaxImageSide);
    // With an engine limit of 8192, a driver value of 4096 gives 4096, 16384 gives 8192 and 0
    // leaves 8192.
    return driverMaxSide > 0 ? std::min(driverMaxSide, engineLimit) : engineLimit;
}

void RenderTexture::SetDriverMaxSide(std::int32_t side) {
    driverMaxSide = side;
}

void RenderTexture::Release() {
    auto& gpu = Gpu();
    if (gpu.name && releaseGpuCopy) releaseGpuCopy(gpu);
    // Clearing the name also keeps the destructor from handing the same copy to the hook a second
    // time.
    gpu = {};
}

}  // namespace engine
