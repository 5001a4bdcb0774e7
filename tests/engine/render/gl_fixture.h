#pragma once

#include "base/log.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace render_testing {

/// A real GL ES context without a display, a GL back end of `width` × `height` and a renderer.
/// Tests skip, saying why, where no context can be made; on the build machines one always can.
class GlTest : public ::testing::Test {
protected:
    explicit GlTest(std::int32_t width = 64, std::int32_t height = 32) : width(width), height(height) {}

    const std::int32_t width, height;

    void SetUp() override {
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<engine::GlWindow>(
                engine::WindowOptions{.screenWidth = width, .screenHeight = height, .offscreen = true});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen OpenGL ES 3 context on this machine: " << e.what();
        }
        auto gl = std::make_unique<engine::GlBackend>(width, height);
        backend = gl.get();
        renderer = std::make_unique<engine::Renderer>(std::move(gl), width, height);
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
        base::log::RemoveSink(sink);
    }

    /// The pixel at (x, y) from the bottom-left of the last frame.
    engine::Color32 PixelAt(std::int32_t x, std::int32_t y) {
        std::int32_t w = 0, h = 0;
        const auto pixels = backend->ReadPixels(w, h);
        const auto at = (std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    std::unique_ptr<engine::GlWindow> window;
    engine::GlBackend* backend = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    std::vector<std::string> errors;
    int sink = 0;
};

/// A quad of one colour over the rectangle, with texture coordinates over the whole texture.
inline void FillRect(engine::Mesh2D& mesh, float x, float y, float w, float h, engine::Color32 color) {
    mesh.Rebuild();
    mesh.AddQuad({{x, y}, {0, 0}, color}, {{x, y + h}, {0, 1}, color}, {{x + w, y + h}, {1, 1}, color},
                 {{x + w, y}, {1, 0}, color});
}

/// Close enough for 8-bit blending: one step of rounding either way.
inline bool Near(engine::Color32 a, engine::Color32 b) {
    auto close = [](int p, int q) { return p - q <= 2 && q - p <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string Show(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace render_testing
