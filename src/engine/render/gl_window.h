#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Input;
class Runtime;

struct WindowOptions {
    std::string title = "Reelhost";
    /// The device's screen; a visible window is scaled down to fit the desktop, keeping its shape.
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    /// No window on any display: a GL context for drawing screenshots only.
    bool offscreen = false;
};

/// A window with an OpenGL ES 3 context, current on the calling thread for the window's life.
/// Offscreen, the context comes from SDL's offscreen video driver (EGL, no display needed).
class GlWindow {
public:
    /// Throws base::Error when no window or no ES 3 context can be made.
    explicit GlWindow(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool Offscreen() const { return offscreen; }
    /// The size of the window's own drawing area in pixels.
    std::int32_t DrawableWidth() const;
    std::int32_t DrawableHeight() const;

    /// Reads the window's events into `input` (positions in screen pixels, y up) and tells the
    /// runtime about minimising (pause), restoring and closing (quit).
    void PumpEvents(Input& input, Runtime& runtime);

    /// Scales the framebuffer's picture onto the window and shows it.
    void Present(std::uint32_t framebuffer, std::int32_t width, std::int32_t height);

private:
    struct Sdl;
    Sdl* sdl;
    bool offscreen;
    std::int32_t screenWidth, screenHeight;
};

/// True when a display is there to open a window on (X11 or Wayland).
bool DisplayAvailable();

}  // namespace engine
