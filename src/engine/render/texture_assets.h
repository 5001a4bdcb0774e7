#pragma once

namespace engine {

/// Teaches bundles and built-in resources to load ".png", ".jpg" and ".jpeg" files as Texture2D
/// and as Sprite (a sprite of the whole image over a texture of its own). Call once at start-up.
void RegisterTextureAssets();

}  // namespace engine
