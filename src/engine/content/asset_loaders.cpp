#include "engine/content/asset_loaders.h"

namespace engine {

static std::vector<AssetLoader>& Loaders() {
    static std::vector<AssetLoader> loaders;
    return loaders;
}

void RegisterAssetLoader(AssetLoader loader) {
    for (auto& existing : Loaders())
        if (existing.extension == loader.extension && existing.type == loader.type) {
            existing = std::move(loader);
            return;
        }
    Loaders().push_back(std::move(loader));
}

const std::vector<AssetLoader>& AssetLoaders() {
    return Loaders();
}

const AssetLoader* FindAssetLoader(std::string_view extension, const ObjectType& type) {
    for (const auto& loader : Loaders())
        if (loader.extension == extension && (&type == &Object::StaticType() || loader.type->IsA(type)))
            return &loader;
    return nullptr;
}

}  // namespace engine
