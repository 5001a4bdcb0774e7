/*
 * Resolves prefabs, sprites and fonts by key and loads those that nobody has added. The three
 * manager classes each forward to one registry, which looks in its first map, then in its generic
 * map, and then asks ResourceManager for the built-in resource at the lower-cased key.
 * ResourceManager keeps the load results, misses included, in one process-wide table that the
 * three registries share.
 */
#include "host/foundation/resource_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/content/resources.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "host/foundation/build_manager.h"

namespace host {

std::map<std::string, ResourceManager::Cached>& ResourceManager::ResDict() {
    static std::map<std::string, Cached> resources;
    return resources;
}

// A stored object is returned whatever its type, since `type` matters only when a load is made;
// the typed GetResource overloads check the result afterwards.
engine::Object* ResourceManager::Lookup(const std::string& name, const engine::ObjectType& type) {
    auto& resources = ResDict();
    const auto found = resources.find(name);
    // A missing resource is asked for once. A found one that has since been destroyed (its
    // runtime ended, or unused assets were unloaded) is loaded again rather than answered as
    // missing for the rest of the process.
    if (found != resources.end() && (!found->second.found || found->second.object.TryGet()))
        return found->second.object.TryGet();
    auto* loaded = engine::Resources::Load(name, type);
    // The flag tells a miss from an object destroyed later, as both handles give nothing: a miss
    // is final, while a dead object leads back to the load above and its entry is overwritten.
    resources[name] = {loaded, loaded != nullptr};
    return loaded;
}

// `type` is kept by reference and must outlive the registry. The prefixes passed below end in an
// open bracket, which the error line in Get() closes behind the key.
BuiltInRegistry::BuiltInRegistry(const engine::ObjectType& type, std::string_view missingPrefix)
    : type(type), missingPrefix(missingPrefix) {}

// emplace leaves an existing entry alone, so putting another object under a used key takes a
// Clear() first.
void BuiltInRegistry::Add(std::string_view key, engine::Object* value) {
    first.emplace(base::ToLowerAscii(key), value);
}

void BuiltInRegistry::AddGeneric(std::string_view key, engine::Object* value) {
    generic.emplace(base::ToLowerAscii(key), value);
}

// An entry in either map ends the search, even when its object has been destroyed since: the
// caller then gets nothing, without an error line, and the next layer is not asked.
engine::Object* BuiltInRegistry::Get(std::string_view key) {
    // Tested before the maps, so in this mode added objects are hidden too and no error is logged.
    if (BuildManager::ResMode == ResMode::Editor) return nullptr;
    const auto lower = base::ToLowerAscii(key);
    if (const auto found = first.find(lower); found != first.end()) return found->second.TryGet();
    if (const auto found = generic.find(lower); found != generic.end()) return found->second.TryGet();
    if (auto* builtIn = ResourceManager::GetResource(lower, type)) return builtIn;
    base::log::Error("{}{})不存在，请检查资源路径是否正确", missingPrefix, lower);
    return nullptr;
}

namespace {

BuiltInRegistry& Prefabs() {
    static BuiltInRegistry registry(engine::SceneObject::StaticType(), "预制体资源(");
    return registry;
}

BuiltInRegistry& Sprites() {
    static BuiltInRegistry registry(engine::Sprite::StaticType(), "精灵资源(");
    return registry;
}

BuiltInRegistry& Fonts() {
    static BuiltInRegistry registry(engine::Font::StaticType(), "字体资源(");
    return registry;
}

}  // namespace

void PrefabManager::AddPrefab(std::string_view key, engine::SceneObject* prefab) {
    Prefabs().Add(key, prefab);
}
void PrefabManager::AddGenericPrefab(std::string_view key, engine::SceneObject* prefab) {
    Prefabs().AddGeneric(key, prefab);
}
engine::SceneObject* PrefabManager::GetPrefab(std::string_view key) {
    return engine::ObjectCast<engine::SceneObject>(Prefabs().Get(key));
}
// Generic prefabs and ResourceManager's table survive this, so a cleared key then resolves to its
// generic entry or to the built-in resource.
void PrefabManager::Clear() {
    Prefabs().Clear();
}

void SpriteManager::AddSprite(std::string_view key, engine::Sprite* sprite) {
    Sprites().Add(key, sprite);
}
void SpriteManager::AddGenericSprite(std::string_view key, engine::Sprite* sprite) {
    Sprites().AddGeneric(key, sprite);
}
engine::Sprite* SpriteManager::GetSprite(std::string_view key) {
    return engine::ObjectCast<engine::Sprite>(Sprites().Get(key));
}
void SpriteManager::Clear() {
    Sprites().Clear();
}

void FontManager::AddFont(std::string_view key, engine::Font* font) {
    Fonts().Add(key, font);
}
void FontManager::AddGenericFont(std::string_view key, engine::Font* font) {
    Fonts().AddGeneric(key, font);
}
engine::Font* FontManager::GetFont(std::string_view key) {
    return engine::ObjectCast<engine::Font>(Fonts().Get(key));
}
void FontManager::Clear() {
    Fonts().Clear();
}

}  // namespace host
