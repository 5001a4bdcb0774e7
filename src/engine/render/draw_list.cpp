/*
 * Collects one frame's cameras and items in order of submission; camera indices count from 0 and
 * hold only until the next clear.
 */
#include "engine/render/draw_list.h"

namespace engine {

std::int32_t DrawList::AddCamera(const Camera& camera) {
    cameras.push_back(camera);
    return static_cast<std::int32_t>(cameras.size() - 1);
}

void DrawList::Add(const DrawItem& item) {
    items.push_back(item);
}

void DrawList::Clear() {
    cameras.clear();
    items.clear();
}

}  // namespace engine
