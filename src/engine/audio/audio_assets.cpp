/*
 * Registers one loader per sound extension, each passing the file's bytes to AudioClip::Decode and
 * returning null when that throws.
 */
#include "engine/audio/audio_assets.h"

#include "base/log.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/asset_loaders.h"

namespace engine {

void RegisterAudioAssets() {
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        RegisterAssetLoader({extension, &AudioClip::StaticType(),
                             [](const std::string& name, base::ByteView bytes) -> Object* {
                                 try {
                                     return AudioClip::Decode(name, bytes);
                                 } catch (const std::exception& e) {
                                     // Decode's own errors already name the clip, so the message
                                     // is logged as it stands.
                                     base::log::Error("{}", e.what());
                                     return nullptr;
                                 }
                             }});
    }
}

}  // namespace engine
