#pragma once

namespace engine {

/// Teaches bundles and built-in resources to load ".wav", ".ogg" and ".mp3" files as AudioClip.
/// A file that does not decode is logged with its name and loads as nothing. Call once at start-up.
void RegisterAudioAssets();

}  // namespace engine
