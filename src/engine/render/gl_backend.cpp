/*
 * Replays a batched frame as GL calls. Each draw uploads the vertices and indices once, then walks
 * the passes: it picks the screen target or a render texture, sets viewport and view, and for each
 * batch sets scissor, blending, program and textures before drawing its index range. Programs,
 * texture copies and framebuffers are made on first use and refreshed when a revision, version or
 * name differs from the cached one. The methods share GL's bound state, so the order of binds
 * matters throughout.
 */
#include "engine/render/gl_backend.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Ids start at 1, which leaves 0 to mean that no context is live. Each texture copy records the id
// it was made under, so names from an earlier context can be told apart.
std::uint64_t nextContextId = 1;
std::uint64_t liveContextId = 0;

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha accumulates as "over" in every mode, so a screenshot's alpha stays meaningful.
    switch (mode) {
        case BlendMode::Alpha:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            // The colour is already multiplied by its alpha, so it is added at full strength;
            // multiplying again would darken soft edges.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Screen:
            // Gives source + destination * (1 - source): 0.5 over 0.5 becomes 0.75, and the result
            // never passes 1.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            break;
    }
}

GLint FilterOf(FilterMode mode) {
    return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}

GLint WrapOf(WrapMode mode) {
    switch (mode) {
        case WrapMode::Repeat:
            return GL_REPEAT;
        case WrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        case WrapMode::Clamp:
            break;
    }
    return GL_CLAMP_TO_EDGE;
}

}  // namespace

GlBackend::GlBackend(std::int32_t width, std::int32_t height)
    : width(width), height(height), contextId(nextContextId++) {
    liveContextId = contextId;
    // GL reuses small numbers as names, so deleting a name from an earlier context could destroy
    // an unrelated texture of this one. The id check prevents that.
    Texture2D::releaseGpuCopy = [](const Texture2D::GpuCopy& copy) {
        if (copy.context == liveContextId) glDeleteTextures(1, &copy.name);
    };

    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw base::Error("the GL driver cannot draw into a " + std::to_string(width) + "x" +
                          std::to_string(height) + " target");

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The attribute pointers below remember the buffer bound at this moment, and the index buffer
    // binding is part of the vertex array. Both must therefore be bound while the vertex array is.
    // Later growth keeps the same buffer names, so this setup is done once.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(Vertex2D, color)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // A render texture is both a texture and a viewport, so the smaller limit holds.
    GLint maxTexture = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // With a texture limit of 8192 and viewport limits of 4096 by 8192, the largest side is 4096.
    RenderTexture::SetDriverMaxSide(std::min({maxTexture, maxViewport[0], maxViewport[1]}));
}

// Needs the context still current, as every call here frees one of its objects. The programs are
// cleared by hand because members are destroyed only after this body. Copies of ordinary textures
// are not deleted here; they go with the context.
GlBackend::~GlBackend() {
    programs.clear();
    for (const auto& target : targets) glDeleteFramebuffers(1, &target.framebuffer);
    RenderTexture::SetDriverMaxSide(0);
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    // Textures that outlive the context keep a name that no longer means anything.
    Texture2D::releaseGpuCopy = nullptr;
    liveContextId = 0;
}

// Finds or compiles the program for a material's shader; an unknown name or no material gives
// Default. A failed compile is cached as an empty entry, so it is logged once per shader revision
// instead of being retried for every batch.
const GlProgram& GlBackend::ProgramFor(const Material* material) {
    // Entries are keyed by the address of their source, so none may be kept once the library has
    // changed.
    if (shaderRevision != ShaderLibrary::Revision()) {
        programs.clear();
        shaderRevision = ShaderLibrary::Revision();
    }
    const auto* source = ShaderLibrary::Find(material ? material->ShaderName() : "Default");
    if (!source) source = ShaderLibrary::Find("Default");
    auto found =
        std::find_if(programs.begin(), programs.end(), [&](const auto& p) { return p.source == source; });
    if (found == programs.end()) {
        std::unique_ptr<GlProgram> program;
        try {
            program = std::make_unique<GlProgram>(*source);
        } catch (const std::exception& e) {
            // Default has nothing to fall back to: caching its failure would make the call at the
            // end recurse forever.
            if (source->name == "Default") throw;
            base::log::Error("{}; it draws as Default", e.what());
        }
        programs.push_back({source, std::move(program)});
        found = programs.end() - 1;
    }
    // The reference is to the heap object, not to the cache entry, so it survives growth of the
    // vector but not the next revision change.
    if (found->program) return *found->program;
    return ProgramFor(nullptr);
}

// Returns the GL name for a texture, creating and uploading its copy when needed. As a side effect
// a real texture ends up bound to the active unit, so callers must select the unit first. The
// white texture is returned without being bound.
std::uint32_t GlBackend::TextureFor(const Texture2D* texture) {
    if (!texture) return whiteTexture;
    auto& gpu = texture->Gpu();
    // A copy from another context is forgotten, not deleted, since its name means nothing here.
    // The reset also clears the name, so a new one is generated below.
    if (gpu.context != contextId) gpu = {.context = contextId};
    if (!gpu.name) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    // Pixels are sent only when the version moved. This replaces the whole image, including
    // anything a camera drew into it.
    if (gpu.version != texture->Version()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        gpu.version = texture->Version();
        // No real mode equals this value, so the parameters are always set after an upload. A new
        // GL texture expects mipmaps by default, and with only level 0 present it would sample as
        // incomplete.
        gpu.filter = FilterMode(-1);  // force the parameters below
    }
    if (gpu.filter != texture->filterMode || gpu.wrap != texture->wrapMode) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture->filterMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(texture->filterMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture->wrapMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture->wrapMode));
        gpu.filter = texture->filterMode;
        gpu.wrap = texture->wrapMode;
    }
    return gpu.name;
}

// Expects the vertex array and the vertex buffer to be bound already; the index buffer comes with
// the vertex array.
void GlBackend::Upload(const BatchedFrame& frame) {
    // Grow by doubling and otherwise overwrite in place: a steady frame makes no new storage.
    const auto vertexBytes = frame.vertices.size() * sizeof(Vertex2D);
    if (vertexBytes > vertexCapacity) {
        // From a capacity of 1000 bytes, a need of 1200 gives 2000, while a need of 5000 gives
        // exactly 5000.
        vertexCapacity = std::max(vertexBytes, vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), frame.vertices.data());
    const auto indexBytes = frame.indices.size() * sizeof(std::uint32_t);
    if (indexBytes > indexCapacity) {
        indexCapacity = std::max(indexBytes, indexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), frame.indices.data());
}

bool GlBackend::BindTarget(const RenderTexture& texture) {
    const auto name = TextureFor(&texture);  // makes or refreshes its GPU copy
    // Looked up by object id instead of address, because a new texture may be allocated where a
    // destroyed one was.
    auto found = std::find_if(targets.begin(), targets.end(),
                              [&](const Target& target) { return target.texture == texture.Id(); });
    if (found == targets.end()) {
        targets.push_back({.texture = texture.Id()});
        found = targets.end() - 1;
        glGenFramebuffers(1, &found->framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, found->framebuffer);
    // A released texture comes back under a new name, and a reloaded one may change size.
    if (found->attached != name || found->attachedVersion != texture.Version()) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        found->attached = name;
        found->attachedVersion = texture.Version();
        // Completeness is tested only when the attachment changes and is remembered otherwise,
        // which keeps the error to one line per attachment.
        found->complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!found->complete)
            base::log::Error(
                "render texture {} ({}x{}): the GL driver cannot draw into it; its camera "
                "draws nothing",
                texture.Name(), texture.Width(), texture.Height());
    }
    return found->complete;
}

// Frees the framebuffers of render textures that are no longer in the object table. It runs before
// the passes, so the list does not grow with every texture that ever was a target.
void GlBackend::DropGoneTargets() {
    std::erase_if(targets, [](const Target& target) {
        if (ObjectTable::Find(target.texture)) return false;
        glDeleteFramebuffers(1, &target.framebuffer);
        return true;
    });
}

// Returns the number of draw calls made; batches clipped away and passes without a usable target
// do not count.
std::int32_t GlBackend::Draw(const BatchedFrame& frame) {
    if (!targets.empty()) DropGoneTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Scissoring also limits clears, so it must be off for the whole target to be cleared. What no
    // camera covers stays opaque black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!frame.vertices.empty()) Upload(frame);

    std::int32_t drawCalls = 0;
    for (const auto& pass : frame.passes) {
        const auto& camera = pass.camera;
        const RenderTexture* target = pass.overlay ? nullptr : camera.target;
        std::int32_t surfaceWidth = width, surfaceHeight = height;
        if (target) {
            // Skips the entire pass, its clear included; drawing on would land in an incomplete
            // framebuffer.
            if (!BindTarget(*target)) continue;
            surfaceWidth = target->Width();
            surfaceHeight = target->Height();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        }
        GLint x = 0, y = 0;
        GLsizei w = surfaceWidth, h = surfaceHeight;
        if (!pass.overlay) {
            // Fractions are cut towards zero: half of a surface 1081 pixels wide is 540.
            x = GLint(camera.viewportX * float(surfaceWidth));
            y = GLint(camera.viewportY * float(surfaceHeight));
            w = GLsizei(camera.viewportWidth * float(surfaceWidth));
            h = GLsizei(camera.viewportHeight * float(surfaceHeight));
        }
        glViewport(x, y, w, h);
        if (!pass.overlay && camera.clearColor) {
            // A clear ignores the viewport, so only the scissor keeps it from wiping what other
            // cameras drew beside this one.
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
            glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // By default one unit is one pixel of the viewport. A camera replaces this only when both
        // its extents are nonzero, which also avoids dividing by zero below.
        float left = 0, bottom = 0, right = float(w), top = float(h);
        if (!pass.overlay && camera.right != camera.left && camera.top != camera.bottom)
            left = camera.left, bottom = camera.bottom, right = camera.right, top = camera.top;
        // Scale in the first two values, offset in the last two, so that left maps to -1 and right
        // to 1. For 0 to 1080 the scale is 2/1080 and the offset -1, which puts x = 540 at 0.
        const float view[4] = {2 / (right - left), 2 / (top - bottom), -(right + left) / (right - left),
                               -(top + bottom) / (top - bottom)};
        for (std::uint32_t i = 0; i < pass.batchCount; ++i) {
            const auto& batch = frame.batches[pass.firstBatch + i];
            // Clips are in screen pixels, and always inside the camera's part of the screen.
            glEnable(GL_SCISSOR_TEST);
            if (batch.clipped) {
                // Intersects the clip with the viewport. A viewport from 0 to 540 and a clip
                // starting at 500 and 100 wide leave 500 to 540. An empty result skips the batch,
                // as GL rejects negative scissor sizes.
                const GLint cx = std::max(x, batch.clip.x), cy = std::max(y, batch.clip.y);
                const GLint cr = std::min(x + w, batch.clip.x + batch.clip.width);
                const GLint ct = std::min(y + h, batch.clip.y + batch.clip.height);
                if (cr <= cx || ct <= cy) continue;
                glScissor(cx, cy, cr - cx, ct - cy);
            } else {
                glScissor(x, y, w, h);
            }
            SetBlend(batch.material ? batch.material->blendMode : BlendMode::Alpha);
            // Must come before the texture loop: it refills extraTextures with what this
            // material's samplers expect.
            ProgramFor(batch.material).Use(view, batch.material, extraTextures);
            // A texture cannot be read while it is drawn into; it samples as white meanwhile.
            const auto sampled = [target](const Texture2D* texture) {
                // On the screen the target is null, so a missing texture matches it and still
                // gives null, which becomes white.
                return texture == target ? nullptr : texture;
            };
            for (std::size_t unit = 0; unit < extraTextures.size(); ++unit) {
                // The unit is chosen before the lookup, because the lookup itself binds and would
                // otherwise disturb another unit. Entry 0 goes to unit 1, as the program's
                // samplers were told.
                glActiveTexture(GLenum(GL_TEXTURE1 + unit));
                glBindTexture(GL_TEXTURE_2D, TextureFor(sampled(extraTextures[unit])));
            }
            // Unit 0 comes last and stays active, so binding the next pass's target disturbs only
            // a unit that each batch binds again.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(sampled(batch.texture)));
            glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                           BufferOffset(std::size_t{batch.firstIndex} * sizeof(std::uint32_t)));
            ++drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return drawCalls;
}

// Reads the screen target, not a render texture, and waits for the GL to finish drawing it.
std::vector<std::uint8_t> GlBackend::ReadPixels(std::int32_t& outWidth, std::int32_t& outHeight) {
    outWidth = width;
    outHeight = height;
    const auto rowBytes = std::size_t(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * std::size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (std::int32_t row = 0; row < height; ++row)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(row * rowBytes), rowBytes,
                    topDown.begin() + std::ptrdiff_t((height - 1 - row) * rowBytes));
    return topDown;
}

}  // namespace engine
