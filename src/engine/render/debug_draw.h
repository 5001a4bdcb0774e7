#pragma once

namespace engine {

class DrawList;

/// What the player draws on its own: when nothing added a camera this frame, one full-screen
/// camera with the default background, so that a frame is never undefined.
void AddDebugDrawing(DrawList& list);

}  // namespace engine
