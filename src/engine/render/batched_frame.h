#pragma once

#include "engine/render/draw_list.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Consecutive items that share texture, material and clip, drawn with one call.
struct Batch {
    Texture2D* texture = nullptr;
    Material* material = nullptr;
    bool clipped = false;
    PixelRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// One camera's share of the frame: it clears (if it does) and draws its batches.
struct CameraPass {
    Camera camera;
    bool overlay = false;
    std::uint32_t firstBatch = 0;
    std::uint32_t batchCount = 0;
};

/// A frame ready for a back end: every vertex already transformed, one index and one vertex
/// array for the whole frame, and the batches into them in drawing order.
struct BatchedFrame {
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<CameraPass> passes;
};

}  // namespace engine
