#pragma once

#include "engine/render/debug_draw.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class GlBackend;
class GlWindow;
class Runtime;

struct DisplayOptions {
    std::string title = "Reelhost";
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    /// No window. With `drawWhenHeadless` frames are still drawn, offscreen, for screenshots.
    bool headless = false;
    bool drawWhenHeadless = false;
};

/// The player's screen: a window (or an offscreen context, or nothing), the renderer over it,
/// and the frame hooks that read input at the input stage and draw and show at the drawing stage.
/// It must outlive the runtime's last step.
class Display {
public:
    /// Without a display to open a window on, it runs headless and says so in the log; when no GL
    /// context can be made, it logs why and draws nothing.
    Display(Runtime& runtime, const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& GetRenderer() { return *renderer; }
    /// True when frames reach a GL context (a window or an offscreen one).
    bool Draws() const { return backend != nullptr; }
    bool HasWindow() const;

    /// Writes the last drawn frame as a PNG of the screen's size. False, with an error line, when
    /// nothing was drawn or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    void ReadInput(Runtime& runtime);
    void DrawFrame();

    std::unique_ptr<GlWindow> window;
    GlBackend* backend = nullptr;  // owned by the renderer
    std::unique_ptr<Renderer> renderer;
    DebugDrawing debugDrawing;
    std::int64_t framesDrawn = 0;
};

}  // namespace engine
