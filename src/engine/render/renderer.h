#pragma once

#include "engine/render/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

#include <cstdint>
#include <memory>

namespace engine {

/// What the last drawn frame took; for tests, the benchmark and a debug overlay.
struct RenderStats {
    std::int32_t items = 0;
    std::int32_t batches = 0;
    std::int32_t drawCalls = 0;
    /// Meshes drawn this frame whose content changed since they were last drawn.
    std::int32_t meshesRebuilt = 0;
    std::int32_t vertices = 0;
};

/// The engine's renderer. Drawers (the UI, the debug drawing) add to `List()` during the frame;
/// `Render()` sorts, batches and draws it and then empties it. One exists while the player runs;
/// reach it through `Renderer::Current()`, which is nullptr when nothing draws.
class Renderer {
public:
    Renderer(std::unique_ptr<RenderBackend> backend, std::int32_t screenWidth, std::int32_t screenHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();

    DrawList& List() { return list; }
    void Render();

    const RenderStats& Stats() const { return stats; }
    std::int32_t ScreenWidth() const { return screenWidth; }
    std::int32_t ScreenHeight() const { return screenHeight; }
    void SetScreenSize(std::int32_t width, std::int32_t height);

private:
    std::unique_ptr<RenderBackend> backend;
    std::int32_t screenWidth;
    std::int32_t screenHeight;
    DrawList list;
    Batcher batcher;
    BatchedFrame frame;
    RenderStats stats;
};

}  // namespace engine
