#include "engine/render/debug_draw.h"

#include "engine/render/draw_list.h"

namespace engine {

void AddDebugDrawing(DrawList& list) {
    if (list.Cameras().empty()) list.AddCamera(Camera{});
}

}  // namespace engine
