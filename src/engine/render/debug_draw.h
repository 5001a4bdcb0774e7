#pragma once

#include "engine/render/mesh_2d.h"

#include <array>

namespace engine {

class DrawList;
class Input;

/// What the player draws on its own, before any UI: when nothing added a camera this frame, one
/// full-screen camera with the default background; and a small square under each touch, so that
/// a person at the window sees that input arrives.
class DebugDrawing {
public:
    void Add(DrawList& list, const Input& input);

private:
    std::array<Mesh2D, 10> touchMarks;
};

}  // namespace engine
