#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

#include <map>
#include <string>
#include <string_view>

namespace host {

/// The package's built-in resources, each path loaded at most once per process. A path that
/// cannot be loaded is remembered as nothing and not tried again. The first request for a path
/// decides what is stored, whatever type later requests ask for. Main thread only.
class ResourceManager {
public:
    template <class T>
    static T* GetResource(const std::string& name) {
        return engine::ObjectCast<T>(Lookup(name, T::StaticType()));
    }
    static engine::Object* GetResource(const std::string& name) {
        return Lookup(name, engine::Object::StaticType());
    }

private:
    struct Cached {
        engine::Handle<engine::Object> object;
        bool found = false;
    };
    static engine::Object* Lookup(const std::string& name, const engine::ObjectType& type);
    static std::map<std::string, Cached>& ResDict();
};

/// Scene-object templates under lower-case keys, falling back to the built-in resource at the
/// key. The first template added under a key stays. In the editor resource mode every lookup
/// gives nothing. Main thread only.
///
/// The sprite and font registries of the same shape join with the sprite and font types.
class PrefabManager {
public:
    static void AddPrefab(std::string_view key, engine::SceneObject* prefab);
    static void AddGenericPrefab(std::string_view key, engine::SceneObject* prefab);
    /// The registered template, else the generic one, else the built-in resource; nothing (with
    /// an error line) when there is none.
    static engine::SceneObject* GetPrefab(std::string_view key);
    /// Empties the first registry only; generic templates stay.
    static void Clear();

private:
    using Registry = std::map<std::string, engine::Handle<engine::SceneObject>>;
    static Registry& PrefabDicts();
    static Registry& GenericPrefabDicts();
};

}  // namespace host
