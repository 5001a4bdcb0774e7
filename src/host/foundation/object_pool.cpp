/*
 * Keeps inactive copies of named templates for reuse. Preload fills a name's pool, GetObject takes
 * from its front and refills it when empty, and RecycleObject puts an object back at the end.
 * Pools, templates and first requested amounts are static maps keyed by the same name, and no lock
 * guards them, so the callers must share one thread.
 */
#include "host/foundation/object_pool.h"

#include "base/error.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "host/foundation/base_utils.h"
#include "host/foundation/resource_manager.h"

#include <fmt/core.h>

namespace host {
namespace {

void CopyLocalPose(const engine::Transform& from, engine::Transform& to) {
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
}

}  // namespace

std::map<std::string, ObjectPool::ObjectList>& ObjectPool::Pools() {
    static std::map<std::string, ObjectList> pools;
    return pools;
}

std::map<std::string, engine::Handle<engine::SceneObject>>& ObjectPool::Prefabs() {
    static std::map<std::string, engine::Handle<engine::SceneObject>> prefabs;
    return prefabs;
}

std::map<std::string, std::int32_t>& ObjectPool::Counts() {
    static std::map<std::string, std::int32_t> counts;
    return counts;
}

// The new instance serves as the template and is not itself put in the pool. Its pose is reset and
// `initAction` run before the copies are made, and `initAction` then runs on each copy as well.
engine::Transform& ObjectPool::Preload(const std::string& prefabName, engine::Transform* parent,
                                       std::int32_t amount, const InitAction& initAction) {
    auto* prefab = PrefabManager::GetPrefab(prefabName);
    if (!prefab) throw base::ArgumentError(fmt::format("there is no template {} to instantiate", prefabName));
    auto& instance = engine::Instantiate(*prefab, parent);
    auto& transform = instance.GetTransform();
    transform.localPosition = {};
    transform.localRotation = {};
    transform.localScale = {1, 1, 1};
    instance.SetName(prefabName);
    instance.SetActive(false);
    initAction.InvokeIfSet(&instance);
    Preload(prefabName, amount, &instance, initAction);
    return transform;
}

bool ObjectPool::Preload(const std::string& name, std::int32_t amount, engine::SceneObject* object,
                         const InitAction& initAction) {
    auto& pool = Pools()[name];
    // Destroys the copies still waiting in the pool; those handed out are no longer in the list
    // and stay.
    DestroyAndClear(pool);
    if (object) AddPrefab(name, object);
    auto* prefab = GetPrefab(name);
    if (!prefab) return false;
    // emplace keeps the first amount: after a Preload of 5, the Preload of 1 that GetObject makes
    // on an empty pool still creates 5.
    const auto [remembered, first] = Counts().emplace(name, amount);
    const std::int32_t count = remembered->second;
    const engine::Handle<engine::SceneObject> prefabHandle(prefab);
    for (std::int32_t i = 0; i < count; ++i) {
        // An init callback may do anything, the template's destruction included.
        const auto& original = prefabHandle.Get();
        auto& copy = engine::Instantiate(original, original.GetTransform().Parent());
        copy.SetActive(false);
        copy.SetName(name);
        CopyLocalPose(original.GetTransform(), copy.GetTransform());
        // The callback may call Release and empty the maps, so the pool is looked up again by name
        // afterwards and the earlier reference is not used.
        initAction.InvokeIfSet(&copy);
        Pools()[name].emplace_back(&copy);
    }
    return true;
}

engine::SceneObject* ObjectPool::GetObject(const std::string& objName, bool autoActive) {
    const auto found = Pools().find(objName);
    if (found == Pools().end() || found->second.empty())
        if (!Preload(objName, 1, nullptr, {})) return nullptr;
    // A name first preloaded with 0 copies refills none: there is nothing to hand out.
    auto& pool = Pools()[objName];
    if (pool.empty()) return nullptr;
    const auto handle = pool.front();
    pool.erase(pool.begin());  // before the liveness check, so that a dead copy does not block the pool
    auto& object = handle.Get();
    object.SetActive(autoActive);
    return &object;
}

// The pool is found by the object's current name, so a renamed object does not return to the pool
// it came from. Without a template the object is left as it is.
void ObjectPool::RecycleObject(engine::SceneObject& targetObject) {
    const auto name = targetObject.Name();
    auto* prefab = GetPrefab(name);
    if (!prefab) return;
    auto& transform = targetObject.GetTransform();
    transform.SetParent(prefab->GetTransform().Parent(), false);
    // Copied after the reparenting, because the values are relative to the parent.
    CopyLocalPose(prefab->GetTransform(), transform);
    targetObject.SetActive(false);
    Pools()[name].emplace_back(&targetObject);
}

// Tries the remembered template, then the resources, then an object of that name in the scene. A
// failed search is not remembered and is repeated next time; a remembered entry is answered from
// its handle with no new search.
engine::SceneObject* ObjectPool::GetPrefab(const std::string& name) {
    auto& prefabs = Prefabs();
    if (const auto found = prefabs.find(name); found != prefabs.end()) return found->second.TryGet();
    auto* prefab = engine::Resources::Load<engine::SceneObject>("Prefabs/" + name);
    if (!prefab) prefab = engine::SceneObject::Find(name);
    if (prefab) prefabs.emplace(name, prefab);
    return prefab;
}

// The first template registered for a name stays until Release; a later one does not replace it.
void ObjectPool::AddPrefab(const std::string& name, engine::SceneObject* object) {
    if (object) Prefabs().emplace(name, object);
}

void ObjectPool::DestroyAndClear(ObjectList& objList) {
    BaseUtils::DestroyAndClear(objList);
}

// Forgets the records without destroying any object. With the amounts gone, the next Preload of a
// name sets a new one.
void ObjectPool::Release() {
    Pools().clear();
    Prefabs().clear();
    Counts().clear();
}

}  // namespace host
