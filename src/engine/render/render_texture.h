#pragma once

#include "engine/render/texture_2d.h"

#include <cstdint>
#include <string>

namespace engine {

/// A texture that a camera draws into (see `CameraComponent::SetTargetTexture`). Materials, raw
/// images and sprites sample it as any other 2D texture. What cameras draw stays on the GPU: the
/// CPU pixels are only what it starts with (transparent) and what `Apply()` would put back.
class RenderTexture : public Texture2D {
public:
    REELHOST_OBJECT(RenderTexture, Texture2D)

    /// Throws ArgumentError for a side of 0 or less, or longer than `MaxSide()`.
    RenderTexture(std::string name, std::int32_t width, std::int32_t height);

    /// The longest side a render texture may have: the engine's texture limit, or the GL
    /// driver's where that is lower and a GL back end is running.
    static std::int32_t MaxSide();
    /// What the GL back end learnt from the driver; 0 when none runs.
    static void SetDriverMaxSide(std::int32_t side);

    /// Frees the GPU copy and what was drawn into it. The texture stays usable: the next camera
    /// that draws into it, or the next draw that samples it, makes a fresh one.
    void Release();
};

}  // namespace engine
