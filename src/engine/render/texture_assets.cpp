/*
 * Registers two loaders for each image extension, one giving the decoded texture and one wrapping
 * it in a sprite.
 */
#include "engine/render/texture_assets.h"

#include "engine/content/asset_loaders.h"
#include "engine/render/sprite.h"

namespace engine {

void RegisterTextureAssets() {
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        RegisterAssetLoader(
            {extension, &Texture2D::StaticType(), [](const std::string& name, base::ByteView bytes) {
                 return static_cast<Object*>(Texture2D::Decode(name, bytes));
             }});
        RegisterAssetLoader(
            {extension, &Sprite::StaticType(), [](const std::string& name, base::ByteView bytes) {
                 // A failed decode gives nullptr, which has to be tested before the dereference;
                 // the sprite loader then returns nullptr too.
                 auto* texture = Texture2D::Decode(name, bytes);
                 return texture ? static_cast<Object*>(Sprite::Create(*texture)) : nullptr;
             }});
    }
}

}  // namespace engine
