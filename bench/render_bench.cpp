// Submitting 1,000 prepared image quads of one texture through the renderer (sort, batch,
// upload, draw) beside the least a GL program does for the same picture: one buffer of the same
// 4,000 vertices and one glDrawElements.
#include "bench_case.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_table.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kQuads = 1000;
constexpr int kSize = 256;

// window is declared first and so is destroyed last: the renderer and the program need its GL
// context while they are torn down. backend is a plain pointer to an object the renderer owns.
struct Scene {
    std::unique_ptr<engine::GlWindow> window;
    engine::GlBackend* backend = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Texture2D* texture = nullptr;
    std::vector<engine::Mesh2D> meshes{kQuads};
    std::vector<engine::Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<engine::GlProgram> program;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, textureName = 0;

    Scene() {
        window = std::make_unique<engine::GlWindow>(
            engine::WindowOptions{.screenWidth = kSize, .screenHeight = kSize, .offscreen = true});
        auto gl = std::make_unique<engine::GlBackend>(kSize, kSize);
        backend = gl.get();
        renderer = std::make_unique<engine::Renderer>(std::move(gl), kSize, kSize);
        texture = engine::ObjectTable::Create<engine::Texture2D>("atlas", 16, 16);
        const engine::Color32 white;
        for (int i = 0; i < kQuads; ++i) {
            // A grid 32 wide of 6 by 6 quads, 8 apart, so none overlap and all fit in 256. The
            // last one, i = 999, is at column 7, row 31, and covers (56, 248) to (62, 254).
            const int column = i % 32, row = i / 32;
            const float x = float(column) * 8, y = float(row) * 8;
            auto& mesh = meshes[std::size_t(i)];
            mesh.Rebuild();
            mesh.AddQuad({{x, y}, {0, 0}, white}, {{x, y + 6}, {0, 1}, white},
                         {{x + 6, y + 6}, {1, 1}, white}, {{x + 6, y}, {1, 0}, white});
            // Each mesh numbers its vertices from 0, so its indices shift by the vertices already
            // gathered: with four to a quad, index 2 of quad 5 becomes 22. The size must be read
            // before the insert.
            const auto base = std::uint32_t(vertices.size());
            vertices.insert(vertices.end(), mesh.Vertices().begin(), mesh.Vertices().end());
            for (auto index : mesh.Indices()) indices.push_back(base + index);
        }
        // Needs vertices and indices complete, as the buffers are sized from them.
        SetUpFloor();
        Ours();  // uploads the texture and grows the buffers once
    }

    void SetUpFloor() {
        program = std::make_unique<engine::GlProgram>(*engine::ShaderLibrary::Find("Default"));
        glGenVertexArrays(1, &vertexArray);
        // The vertex array records the index buffer and the attribute layouts, so it must be bound
        // before they are set. Floor gets both back with one bind, but GL_ARRAY_BUFFER is not
        // recorded and has to be bound again for the upload.
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // Null data just reserves the storage; Floor fills it on each call.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(engine::Vertex2D)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), nullptr, GL_DYNAMIC_DRAW);
        constexpr auto stride = GLsizei(sizeof(engine::Vertex2D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              engine::BufferOffset(offsetof(engine::Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              engine::BufferOffset(offsetof(engine::Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        // GL_TRUE turns color bytes of 0 to 255 into 0 to 1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              engine::BufferOffset(offsetof(engine::Vertex2D, color)));
        const std::vector<std::uint8_t> pixels(std::size_t{16} * 16 * 4, 255);
        glGenTextures(1, &textureName);
        glBindTexture(GL_TEXTURE_2D, textureName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The default minifying filter expects mipmaps, and only level 0 is given here. Without
        // this line the texture would be incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }

    // The meshes are handed over by address and not rebuilt, so building geometry is not part of
    // the figure.
    void Ours() {
        auto& list = renderer->List();
        list.AddCamera({});
        for (auto& mesh : meshes) list.Add({.mesh = &mesh, .texture = texture, .camera = 0});
        renderer->Render();
    }

    void Floor() {
        // Ours and Floor take turns in one GL context, so this sets its own target, viewport,
        // blending and program each time instead of relying on what the renderer left.
        glBindFramebuffer(GL_FRAMEBUFFER, backend->Framebuffer());
        glViewport(0, 0, kSize, kSize);
        glClearColor(0.19f, 0.30f, 0.47f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // As a scale and an offset, these take pixel 0 to -1 and pixel 256 to 1, the edges of clip
        // space.
        const float view[4] = {2.0f / kSize, 2.0f / kSize, -1, -1};
        std::vector<const engine::Texture2D*> none;
        program->Use(view, nullptr, none);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The data does not change between calls, but it is sent each time because the renderer's
        // side includes an upload too.
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(engine::Vertex2D)),
                        vertices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * 4), indices.data());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureName);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    }
};

const bool registered = bench::Register([] {
    // Both lambdas hold the scene, so it lives as long as either of them. If it cannot be built,
    // the empty list leaves this case out and lets the others run.
    std::shared_ptr<Scene> scene;
    try {
        scene = std::make_shared<Scene>();
    } catch (const std::exception& e) {
        // The console log is off while benchmarking; a skipped case must still show.
        std::fprintf(stderr, "draw benchmark skipped: %s\n", e.what());
        return std::vector<bench::Case>{};
    }
    return std::vector<bench::Case>{{
        "draw: 1,000 images of one texture",
        2.0,
        [scene](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i) scene->Ours();
            glFinish();  // both sides pay for the pixels they queued
            bench::Sink(scene->renderer->Stats().drawCalls);
        },
        [scene](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i) scene->Floor();
            glFinish();
            bench::Sink(iterations);
        },
    }};
});

}  // namespace
