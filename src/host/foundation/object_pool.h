#pragma once

#include "base/delegate.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

/// A process-wide pool of inactive scene objects, keyed by name. Each name has a template; copies
/// wait inactive under the template's parent at its local pose and carry the pool name as their
/// object name, which is how a returned object finds its pool. The copy count of a name's first
/// preload is remembered and refills an empty pool. The pool never owns the objects: Release()
/// forgets them without destroying them. Main thread only.
class ObjectPool {
public:
    using InitAction = base::Delegate<void(engine::SceneObject*)>;
    using ObjectList = std::vector<engine::Handle<engine::SceneObject>>;

    /// Makes the template from the registry's (or built-in) template `prefabName` under `parent` at
    /// the zero pose, inactive, then preloads `amount` copies of it. Throws ArgumentError when no
    /// template of that name exists.
    static engine::Transform& Preload(const std::string& prefabName, engine::Transform* parent,
                                      std::int32_t amount, const InitAction& initAction);
    /// Empties the name's pool (destroying what it held), registers `object` as the template when
    /// the name has none, then makes the remembered count of copies (`amount` at the first preload).
    /// False when the name has no template.
    static bool Preload(const std::string& name, std::int32_t amount, engine::SceneObject* object,
                        const InitAction& initAction);
    /// The first waiting copy, activated as asked, refilling an empty pool first; nullptr when no
    /// template exists or the refill made none. Placing it is the caller's business.
    static engine::SceneObject* GetObject(const std::string& objName, bool autoActive);
    /// Puts the object back into the pool of its current name, inactive at the template's pose;
    /// nothing when that name has no template.
    static void RecycleObject(engine::SceneObject& targetObject);
    /// The name's template: the registered one (nullptr when it was destroyed since), else the
    /// built-in "Prefabs/<name>", else the active object of that name, which is then registered.
    static engine::SceneObject* GetPrefab(const std::string& name);
    static void AddPrefab(const std::string& name, engine::SceneObject* object);
    static void DestroyAndClear(ObjectList& objList);
    /// Forgets every table; no object is destroyed.
    static void Release();

    static const std::map<std::string, ObjectList>& PoolDict() { return Pools(); }
    static const std::map<std::string, engine::Handle<engine::SceneObject>>& PrefabDict() {
        return Prefabs();
    }
    static const std::map<std::string, std::int32_t>& PreloadDict() { return Counts(); }

private:
    static std::map<std::string, ObjectList>& Pools();
    static std::map<std::string, engine::Handle<engine::SceneObject>>& Prefabs();
    static std::map<std::string, std::int32_t>& Counts();
};

}  // namespace host
