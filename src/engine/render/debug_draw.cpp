/*
 * Puts a default camera into a list that has none, then one 24-pixel square per touch, in overlay
 * pixel coordinates. The list keeps pointers to the marks, so this object must outlive the frame's
 * drawing.
 */
#include "engine/render/debug_draw.h"

#include "engine/input/input.h"
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DebugDrawing::Add(DrawList& list, const Input& input) {
    if (list.Cameras().empty()) list.AddCamera(Camera{});
    const auto& touches = input.Touches();
    // Touches past the tenth get no mark, because each mark needs a mesh of its own.
    const auto count = std::min(touches.size(), touchMarks.size());
    constexpr float half = 12;
    constexpr Color32 color{255, 220, 64, 255};
    for (std::size_t i = 0; i < count; ++i) {
        auto& mark = touchMarks[i];
        mark.Rebuild();
        const auto p = touches[i].position;
        mark.AddQuad({{p.x - half, p.y - half}, {0, 0}, color}, {{p.x - half, p.y + half}, {0, 1}, color},
                     {{p.x + half, p.y + half}, {1, 1}, color}, {{p.x + half, p.y - half}, {1, 0}, color});
        // Above everything the game draws.
        list.Add({.mesh = &mark, .key = {.sortingLayer = 1 << 30}});
    }
}

}  // namespace engine
