/*
 * Turns the items gathered during a frame into batches, passes them to the back end and records
 * what that took. The constructor and destructor keep a process-wide pointer to the single live
 * renderer.
 */
#include "engine/render/renderer.h"

#include "base/error.h"

namespace engine {

static Renderer* current = nullptr;

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, std::int32_t screenWidth,
                   std::int32_t screenHeight)
    : backend(std::move(backend)), screenWidth(screenWidth), screenHeight(screenHeight) {
    // Throwing here skips this object's destructor, so the renderer that already exists stays
    // current.
    if (current) throw base::Error("a renderer exists already");
    current = this;
}

Renderer::~Renderer() {
    current = nullptr;
}

Renderer* Renderer::Current() {
    return current;
}

void Renderer::SetScreenSize(std::int32_t width, std::int32_t height) {
    screenWidth = width;
    screenHeight = height;
}

void Renderer::Render() {
    stats.meshesRebuilt = batcher.Build(list, screenWidth, screenHeight, frame);
    stats.items = static_cast<std::int32_t>(list.Items().size());
    stats.batches = static_cast<std::int32_t>(frame.batches.size());
    stats.vertices = static_cast<std::int32_t>(frame.vertices.size());
    // The item count is taken before this. Clearing ahead of the draw means that a back end that
    // throws leaves no stale items for the next frame.
    list.Clear();
    stats.drawCalls = backend->Draw(frame);
}

}  // namespace engine
