#pragma once

#include "engine/render/batched_frame.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Where batched frames go: the GL back end draws them, the null one keeps them for tests and for
/// a player that has nothing to show.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Draws the frame and returns how many draw calls that took.
    virtual std::int32_t Draw(const BatchedFrame& frame) = 0;

    /// The last drawn frame as RGBA8 rows from the top; empty when the back end keeps no pixels.
    virtual std::vector<std::uint8_t> ReadPixels(std::int32_t& width, std::int32_t& height) = 0;
};

/// Draws nothing and remembers the last frame it was given.
class NullBackend : public RenderBackend {
public:
    std::int32_t Draw(const BatchedFrame& frame) override;
    std::vector<std::uint8_t> ReadPixels(std::int32_t& width, std::int32_t& height) override;

    const BatchedFrame& LastFrame() const { return last; }

private:
    BatchedFrame last;
};

}  // namespace engine
