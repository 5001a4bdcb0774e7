#pragma once

#include "engine/render/render_backend.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlProgram;
class RenderTexture;
struct ShaderSource;

/// Draws batched frames with OpenGL ES 3 into a target of the device's screen size, which the
/// window then scales onto itself (or which a screenshot reads); cameras with a target texture
/// draw into a framebuffer of that texture instead. Needs a current GL context for its whole
/// life. Buffers, textures and framebuffers are kept and grown, never remade per frame.
class GlBackend : public RenderBackend {
public:
    GlBackend(std::int32_t width, std::int32_t height);
    ~GlBackend() override;

    std::int32_t Draw(const BatchedFrame& frame) override;
    std::vector<std::uint8_t> ReadPixels(std::int32_t& width, std::int32_t& height) override;

    /// The framebuffer the frames are drawn into.
    std::uint32_t Framebuffer() const { return framebuffer; }
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }

private:
    struct CachedProgram {
        const ShaderSource* source;
        std::unique_ptr<GlProgram> program;  // nullptr when it failed: draws as Default
    };
    const GlProgram& ProgramFor(const Material* material);
    std::uint32_t TextureFor(const Texture2D* texture);
    void Upload(const BatchedFrame& frame);
    /// Binds the framebuffer of a render texture, making it on first use; false when the driver
    /// cannot draw into it (logged once).
    bool BindTarget(const RenderTexture& texture);
    void DropGoneTargets();

    struct Target {
        ObjectId texture;
        std::uint32_t framebuffer = 0;
        std::uint32_t attached = 0;  // the texture name attached, and at which upload
        std::uint64_t attachedVersion = 0;
        bool complete = false;
    };

    std::int32_t width, height;
    std::uint64_t contextId;
    std::uint32_t framebuffer = 0, colorBuffer = 0;
    std::uint32_t vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    std::vector<CachedProgram> programs;
    std::uint64_t shaderRevision = 0;
    std::vector<const Texture2D*> extraTextures;
    std::vector<Target> targets;
};

}  // namespace engine
