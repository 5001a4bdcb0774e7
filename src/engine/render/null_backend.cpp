#include "engine/render/render_backend.h"

namespace engine {

std::int32_t NullBackend::Draw(const BatchedFrame& frame) {
    // Copy-assignment reuses the vectors' capacity, so this stays free of allocations too.
    last = frame;
    return static_cast<std::int32_t>(frame.batches.size());
}

std::vector<std::uint8_t> NullBackend::ReadPixels(std::int32_t& width, std::int32_t& height) {
    width = height = 0;
    return {};
}

}  // namespace engine
