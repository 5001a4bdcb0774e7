#pragma once

#include "engine/scene/object.h"

#include <filesystem>
#include <string_view>

namespace engine {

/// The built-in resources of the package, loaded by path without extension
/// ("Controllers/AudioManager"). Templates are ".prefab" files, text assets any of ".txt",
/// ".json", ".bytes" and ".xml", fonts ".ttf", ".ttc" and ".otf"; other kinds (images) come from
/// the registered asset loaders. Paths match without regard to letter case ("prefabs/weaknetpanel"
/// finds "Prefabs/WeakNetPanel.prefab"); an exact match wins. Each load makes a new object;
/// caching is the caller's business.
class Resources {
public:
    /// The object at the path as the given type (templates for SceneObject, text assets for
    /// TextAsset, fonts for Font, the first file found for Object), or nullptr when there is none. A damaged
    /// template is logged as an error and gives nullptr.
    static Object* Load(std::string_view path, const ObjectType& type);

    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(Load(path, T::StaticType()));
    }

    /// The folder of the built-in resources.
    static std::filesystem::path Root();
};

}  // namespace engine
