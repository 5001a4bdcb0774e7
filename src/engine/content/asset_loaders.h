#pragma once

#include "base/bytes.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Makes an asset of one type from a file's bytes; nullptr (after logging why) when the bytes are
/// not one. `name` is the file name without its extension.
using AssetFactory = std::function<Object*(const std::string& name, base::ByteView bytes)>;

/// A kind of asset that a part above the content layer decodes (textures, sprites), by file
/// extension. Bundles and built-in resources ask here before they fall back to text assets.
struct AssetLoader {
    std::string extension;  // lower case, with its dot: ".png"
    const ObjectType* type;
    AssetFactory make;
};

/// Adds a loader. Registering twice for the same extension and type replaces the first.
void RegisterAssetLoader(AssetLoader loader);

/// The loaders in the order registered.
const std::vector<AssetLoader>& AssetLoaders();

/// The first loader for the extension whose type is `type` or derives from it (any type when
/// `type` is Object), or nullptr.
const AssetLoader* FindAssetLoader(std::string_view extension, const ObjectType& type);

}  // namespace engine
