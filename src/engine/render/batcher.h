#pragma once

#include "engine/render/batched_frame.h"
#include "engine/render/draw_list.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Turns a draw list into a batched frame: sorts the items by camera and key (keeping the order
/// of equal keys), merges neighbours that share texture, material and clip, and copies their
/// transformed vertices into one array. It keeps its arrays, so a steady frame allocates nothing.
class Batcher {
public:
    /// Fills `frame` from `list`. Returns how many of the listed meshes changed since last seen.
    std::int32_t Build(const DrawList& list, std::int32_t screenWidth, std::int32_t screenHeight,
                       BatchedFrame& frame);

private:
    struct Entry {
        std::int32_t pass;
        std::uint32_t item;
    };
    std::vector<std::int32_t> passOfCamera;
    std::vector<std::int32_t> cameraOrder;
    std::vector<Entry> order;
};

}  // namespace engine
