#include "host/foundation/resource_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/content/resources.h"
#include "host/foundation/build_manager.h"

namespace host {

std::map<std::string, ResourceManager::Cached>& ResourceManager::ResDict() {
    static std::map<std::string, Cached> resources;
    return resources;
}

engine::Object* ResourceManager::Lookup(const std::string& name, const engine::ObjectType& type) {
    auto& resources = ResDict();
    const auto found = resources.find(name);
    // A missing resource is asked for once. A found one that has since been destroyed (its
    // runtime ended, or unused assets were unloaded) is loaded again rather than answered as
    // missing for the rest of the process.
    if (found != resources.end() && (!found->second.found || found->second.object.TryGet()))
        return found->second.object.TryGet();
    auto* loaded = engine::Resources::Load(name, type);
    resources[name] = {loaded, loaded != nullptr};
    return loaded;
}

PrefabManager::Registry& PrefabManager::PrefabDicts() {
    static Registry registry;
    return registry;
}

PrefabManager::Registry& PrefabManager::GenericPrefabDicts() {
    static Registry registry;
    return registry;
}

void PrefabManager::AddPrefab(std::string_view key, engine::SceneObject* prefab) {
    PrefabDicts().emplace(base::ToLowerAscii(key), prefab);
}

void PrefabManager::AddGenericPrefab(std::string_view key, engine::SceneObject* prefab) {
    GenericPrefabDicts().emplace(base::ToLowerAscii(key), prefab);
}

engine::SceneObject* PrefabManager::GetPrefab(std::string_view key) {
    if (BuildManager::ResMode == ResMode::Editor) return nullptr;
    const auto lower = base::ToLowerAscii(key);
    if (const auto found = PrefabDicts().find(lower); found != PrefabDicts().end())
        return found->second.TryGet();
    if (const auto found = GenericPrefabDicts().find(lower); found != GenericPrefabDicts().end())
        return found->second.TryGet();
    if (auto* prefab = ResourceManager::GetResource<engine::SceneObject>(lower)) return prefab;
    base::log::Error("预制体资源({})不存在，请检查资源路径是否正确", lower);
    return nullptr;
}

void PrefabManager::Clear() {
    PrefabDicts().clear();
}

}  // namespace host
