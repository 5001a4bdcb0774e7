/*
 * Chooses how frames are shown and ties that choice to the runtime. The constructor tries a window
 * with a GL backend and falls back to a null backend, then registers two hooks: input is read at
 * one stage, and the collected list is rendered and presented at a later one. The backend is owned
 * by the renderer and only observed here, so a null backend pointer means that nothing is drawn.
 */
#include "engine/render/display.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/debug_draw.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_window.h"
#include "engine/render/image_codec.h"

namespace engine {

Display::Display(Runtime& runtime, const DisplayOptions& options) {
    bool headless = options.headless;
    if (!headless && !DisplayAvailable()) {
        base::log::Info("no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
        headless = true;
    }
    std::unique_ptr<RenderBackend> chosen;
    if (!headless || options.drawWhenHeadless) {
        try {
            window = std::make_unique<GlWindow>(WindowOptions{.title = options.title,
                                                              .screenWidth = options.screenWidth,
                                                              .screenHeight = options.screenHeight,
                                                              .offscreen = headless});
            auto gl = std::make_unique<GlBackend>(options.screenWidth, options.screenHeight);
            // Set only once the backend is fully built: if its constructor throws, this pointer
            // stays null and the null backend is chosen below.
            backend = gl.get();
            chosen = std::move(gl);
        } catch (const std::exception& e) {
            base::log::Error("cannot draw: {}; running without pictures", e.what());
            // The window may already be open when the backend fails. Dropping it keeps one rule
            // for the other methods: a backend implies a window.
            window.reset();
        }
    }
    if (!chosen) chosen = std::make_unique<NullBackend>();
    renderer = std::make_unique<Renderer>(std::move(chosen), options.screenWidth, options.screenHeight);
    // Both hooks capture this object by address, so no frame may run after it is destroyed.
    runtime.AddFrameHook(FrameStage::Input, [this, &runtime] { ReadInput(runtime); });
    runtime.AddFrameHook(FrameStage::Drawing, [this] { DrawFrame(); });
}

Display::~Display() {
    // The renderer's GL objects go before the context they live in.
    renderer.reset();
    window.reset();
}

bool Display::HasWindow() const {
    return window && !window->Offscreen();
}

void Display::ReadInput(Runtime& runtime) {
    auto& input = Input::Current();
    input.BeginFrame();
    if (window) window->PumpEvents(input, runtime);
}

void Display::DrawFrame() {
    debugDrawing.Add(renderer->List(), Input::Current());
    renderer->Render();
    // The window needs no check of its own, since a backend is kept only together with one.
    if (backend) {
        ++framesDrawn;
        window->Present(backend->Framebuffer(), backend->Width(), backend->Height());
    }
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
    if (!backend || framesDrawn == 0) {
        base::log::Error("screenshot {}: no frame was drawn", file.string());
        return false;
    }
    try {
        std::int32_t width = 0, height = 0;
        const auto pixels = backend->ReadPixels(width, height);
        // Four bytes make one colour, so the span holds width times height elements, top row
        // first.
        const std::span<const Color32> colors(reinterpret_cast<const Color32*>(pixels.data()),
                                              pixels.size() / 4);
        base::WriteFileAtomically(file, EncodePng(width, height, colors));
        base::log::Info("screenshot {} ({}x{})", file.string(), width, height);
        return true;
    } catch (const std::exception& e) {
        base::log::Error("screenshot {}: {}", file.string(), e.what());
        return false;
    }
}

}  // namespace engine
