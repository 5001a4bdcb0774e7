#include "engine/render/gl_window.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/device/system_info.h"
#include "engine/input/input.h"
#include "engine/render/window_events.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

struct GlWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Only some drivers say how much memory the device has, each through an extension of its own.
std::int32_t GraphicsMemoryMb() {
    const auto extensions = GlText(GL_EXTENSIONS);
    if (extensions.find("GL_NVX_gpu_memory_info") == std::string::npos) return 0;
    constexpr GLenum TotalAvailableKb = 0x9048;
    GLint kilobytes = 0;
    glGetIntegerv(TotalAvailableKb, &kilobytes);
    return glGetError() == GL_NO_ERROR ? kilobytes / 1024 : 0;
}

}  // namespace

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

GlWindow::GlWindow(const WindowOptions& options)
    : sdl(new Sdl),
      offscreen(options.offscreen),
      screenWidth(options.screenWidth),
      screenHeight(options.screenHeight) {
    // The offscreen driver gives a real ES context through EGL without a display. On X11, EGL
    // rather than GLX keeps the ES context the same kind in both cases.
    // An offscreen context is asked for over whatever SDL_VIDEODRIVER says; a window takes it.
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Mouse and touch are told apart here, not by SDL's synthetic events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        delete sdl;
        throw base::Error(std::string("no video: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = screenWidth, height = screenHeight;
    if (!offscreen) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // Leave room for the window's frame.
            const double scale = std::min({1.0, 0.9 * usable.w / width, 0.9 * usable.h / height});
            width = std::max(1, int(width * scale));
            height = std::max(1, int(height * scale));
        }
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
    if (sdl->window) sdl->context = SDL_GL_CreateContext(sdl->window);
    if (!sdl->context) {
        const std::string reason = SDL_GetError();
        if (sdl->window) SDL_DestroyWindow(sdl->window);
        delete sdl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw base::Error("no OpenGL ES 3 context: " + reason);
    }
    SDL_GL_MakeCurrent(sdl->window, sdl->context);
    if (!offscreen) SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    const GraphicsDevice device{.name = GlText(GL_RENDERER),
                                .vendor = GlText(GL_VENDOR),
                                .version = GlText(GL_VERSION),
                                .memoryMb = GraphicsMemoryMb()};
    base::log::Info("drawing with {} on {} ({}x{}{})", device.version, device.name, width, height,
                    offscreen ? ", offscreen" : "");
    SetGraphicsDevice(device);
}

GlWindow::~GlWindow() {
    SDL_GL_MakeCurrent(sdl->window, nullptr);
    SDL_GL_DeleteContext(sdl->context);
    SDL_DestroyWindow(sdl->window);
    delete sdl;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::int32_t GlWindow::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl->window, &w, &h);
    return w;
}

std::int32_t GlWindow::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl->window, &w, &h);
    return h;
}

void GlWindow::PumpEvents(Input& input, Runtime& runtime) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(sdl->window, &windowWidth, &windowHeight);
    const WindowMapping mapping{windowWidth, windowHeight, screenWidth, screenHeight};
    SDL_Event event;
    while (SDL_PollEvent(&event)) TranslateEvent(event, mapping, input, runtime);
    // What the game last asked of the cursor (a desktop free camera hides and confines it).
    SDL_SetWindowGrab(sdl->window, input.cursorConfined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(input.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

void GlWindow::Present(std::uint32_t framebuffer, std::int32_t width, std::int32_t height) {
    if (offscreen) return;
    const auto targetWidth = DrawableWidth(), targetHeight = DrawableHeight();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(sdl->window);
}

}  // namespace engine
