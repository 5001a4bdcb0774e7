#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Font;
class Sprite;
}  // namespace engine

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
    /// As GetResource<T>, with the type given at run time: nothing when the stored object is not one.
    static engine::Object* GetResource(const std::string& name, const engine::ObjectType& type) {
        auto* object = Lookup(name, type);
        return object && object->Type().IsA(type) ? object : nullptr;
    }

private:
    struct Cached {
        engine::Handle<engine::Object> object;
        bool found = false;
    };
    static engine::Object* Lookup(const std::string& name, const engine::ObjectType& type);
    static std::map<std::string, Cached>& ResDict();
};

/// Objects of one kind under lower-case keys, falling back to the built-in resource at the
/// lower-cased key. The first object added under a key stays. In the editor resource mode every
/// lookup gives nothing. Nothing in the host fills them today; the object pool asks for templates.
/// Main thread only.
class BuiltInRegistry {
public:
    BuiltInRegistry(const engine::ObjectType& type, std::string_view missingPrefix);

    void Add(std::string_view key, engine::Object* value);
    void AddGeneric(std::string_view key, engine::Object* value);
    /// The added object, else the generic one, else the built-in resource; nothing (with an
    /// error line) when there is none.
    engine::Object* Get(std::string_view key);
    /// Empties the first map only; generic entries stay.
    void Clear() { first.clear(); }

private:
    using Map = std::map<std::string, engine::Handle<engine::Object>>;
    Map first;
    Map generic;
    const engine::ObjectType& type;
    std::string missingPrefix;
};

/// Scene-object templates (see BuiltInRegistry).
class PrefabManager {
public:
    static void AddPrefab(std::string_view key, engine::SceneObject* prefab);
    static void AddGenericPrefab(std::string_view key, engine::SceneObject* prefab);
    static engine::SceneObject* GetPrefab(std::string_view key);
    static void Clear();
};

/// Sprites (see BuiltInRegistry).
class SpriteManager {
public:
    static void AddSprite(std::string_view key, engine::Sprite* sprite);
    static void AddGenericSprite(std::string_view key, engine::Sprite* sprite);
    static engine::Sprite* GetSprite(std::string_view key);
    static void Clear();
};

/// Fonts (see BuiltInRegistry).
class FontManager {
public:
    static void AddFont(std::string_view key, engine::Font* font);
    static void AddGenericFont(std::string_view key, engine::Font* font);
    static engine::Font* GetFont(std::string_view key);
    static void Clear();
};

}  // namespace host
