#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/rect_transform.h"
#include "host/foundation/base_utils.h"
#include "host/foundation/object_pool.h"
#include "host/foundation/object_utils.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using engine::Component;
using engine::Handle;
using engine::Object;
using engine::SceneObject;
using engine::Transform;
using host::BaseUtils;
using host::ObjectPool;
using host::ObjectUtils;

// Where an operation does nothing for a missing object, or takes a missing parent as none, a
// destroyed one counts as missing too: the wrappers take Maybe<T> and hand on T*.
engine::Transform* CloneObj(Maybe<SceneObject> prefab, Maybe<Transform> parent, int childIndex) {
    return &ObjectUtils::CloneObj(prefab, parent, childIndex);
}
engine::Transform* CreateObjFullPath(const std::string& name, Maybe<Transform> parent, bool isSetZero,
                                     int childIndex) {
    return &ObjectUtils::CreateObjFullPath(name, parent, isSetZero, childIndex);
}
engine::Transform* CreateObj(const std::string& path, Maybe<Transform> parent, int childIndex) {
    return &ObjectUtils::CreateObj(path, parent, childIndex);
}
SceneObject* CreateEmptyNode(const std::string& name) {
    return &ObjectUtils::CreateEmptyNode(name);
}
void ActiveObj(Maybe<Component> component) {
    ObjectUtils::ActiveObj(component);
}
void FreezeObj(Maybe<Component> component) {
    ObjectUtils::FreezeObj(component);
}
void ActivateOwner(Component& component) {
    ObjectUtils::ActiveObj(&component);
}
void FreezeOwner(Component& component) {
    ObjectUtils::FreezeObj(&component);
}
void SetOrder(Maybe<SceneObject> object, int order) {
    ObjectUtils::SetOrder(object, order);
}
void SetOrderRaycast(Maybe<SceneObject> object, int order) {
    ObjectUtils::SetOrderRaycast(object, order);
}
void SetAllChildScale(Maybe<SceneObject> object, base::Vector3 scale) {
    ObjectUtils::SetAllChildScale(object, scale);
}
void SetAllChildActive(Maybe<SceneObject> object, bool isActive) {
    ObjectUtils::SetAllChildActive(object, isActive);
}
void SetAllChildLayer(Maybe<SceneObject> object, int layer) {
    ObjectUtils::SetAllChildLayer(object, layer);
}
engine::Animator* GetAnimation(Maybe<Transform> transform) {
    return ObjectUtils::GetAnimation(transform);
}
void SetAllChild(Transform& target, const ObjectUtils::CallBackFun& callBack) {
    ObjectUtils::SetAllChild(target, callBack);
}

// The null tests take a destroyed object too: telling one apart is what they are for.
bool IsNull(Maybe<Object> object) {
    return BaseUtils::IsNull(Handle<Object>(object.object));
}
bool IsGameObjectNull(Maybe<SceneObject> object) {
    return BaseUtils::IsGameObjectNull(Handle<SceneObject>(object.object));
}
bool IsActive(Maybe<SceneObject> object) {
    return BaseUtils::IsActive(Handle<SceneObject>(object.object));
}
bool ListIsNullOrEmpty(std::optional<std::vector<lua::Reference>> list) {
    return !list || list->empty();
}
lua::Reference GetRandItem(const std::vector<lua::Reference>& items) {
    return BaseUtils::GetRandItem(items);
}

// Destroys every listed object from the last to the first, then empties the script's table.
void DestroyAndClear(lua_State* L, const lua::Reference& list) {
    if (list.Type() != LUA_TTABLE) throw base::TypeError("a list of objects expected");
    list.Push(L);
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = count; i >= 1; --i) {
        lua_rawgeti(L, -1, i);
        if (auto* object = lua::TryGet<SceneObject>(L, -1)) engine::Runtime::Current().Destroy(object);
        lua_pop(L, 1);
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 1);
}

Transform* PreloadTemplate(const std::string& name, Transform* parent, std::int32_t amount,
                           const ObjectPool::InitAction& init) {
    return &ObjectPool::Preload(name, parent, amount, init);
}
// A template that is gone counts as none given: the name's registered one, if any, serves.
bool PreloadObject(const std::string& name, std::int32_t amount, Maybe<SceneObject> object,
                   const ObjectPool::InitAction& init) {
    return ObjectPool::Preload(name, amount, object, init);
}
void RecycleObject(SceneObject& object) {
    ObjectPool::RecycleObject(object);
}

}  // namespace

void BindSceneHelpers(lua::Namespace& host) {
    host.Class<ObjectUtils>("ObjectUtils")
        .StaticProperty<&ObjectUtils::cachePos>("cachePos")
        .Static<&CreateObjFullPath>("CreateObjFullPath")
        .Static<&CloneObj>("CloneObj")
        .Static<&CreateEmptyNode>("CreateEmptyNode")
        .Static<&CreateObj>("CreateObj")
        .Static<&SetOrderRaycast>("SetOrderRaycast")
        .Static<&SetOrder>("SetOrder")
        .Static<&ObjectUtils::SetScreenPosByWorldPos>("SetScreenPosByWorldPos")
        .Static<&SetAllChildScale>("SetAllChildScale")
        .Static<&SetAllChildActive>("SetAllChildActive")
        .Static<&SetAllChildLayer>("SetAllChildLayer")
        .Static<&SetAllChild>("SetAllChild")
        .Static<&GetAnimation>("GetAnimation")
        .Static<&ObjectUtils::SetAsLastSibling>("SetAsLastSibling")
        .Static<&ObjectUtils::SetAsFirstSibling>("SetAsFirstSibling")
        .Static<&ObjectUtils::GetSiblingIndex>("GetSiblingIndex")
        .Static<&ObjectUtils::SetSiblingIndex>("SetSiblingIndex")
        .Static<&ActiveObj>("ActiveObj")
        .Static<&FreezeObj>("FreezeObj");
    host.Class<Component>("Component").Method<&ActivateOwner>("ActiveObj").Method<&FreezeOwner>("FreezeObj");

    host.Class<BaseUtils>("BaseUtils")
        .Static<&IsNull>("IsNull")
        .Static<&IsGameObjectNull>("IsGameObjectNull")
        .Static<&IsActive>("IsActive")
        .Static<&ListIsNullOrEmpty>("ListIsNullOrEmpty")
        .Static<&BaseUtils::Contains>("Contains")
        .Static<&BaseUtils::ContainStringItem>("ContainStringItem")
        .Static<&BaseUtils::FindStringItem>("FindStringItem")
        .Static<&BaseUtils::ContainAtLeastOneItem>("ContainAtLeastOneItem")
        .Static<&DestroyAndClear>("DestroyAndClear")
        .Static<&GetRandItem>("GetRandItem")
        .Static<&BaseUtils::GenerateRandArray>("GenerateRandArray")
        .Static<&BaseUtils::GetRandIndex>("GetRandIndex")
        .Static<&BaseUtils::GetKBValue>("GetKBValue")
        .Static<&SetOrder>("SetOrder");

    host.Class<ObjectPool>("ObjectPool")
        .Static<&PreloadTemplate, &PreloadObject>("Preload")
        .Static<&ObjectPool::GetObject>("GetObject")
        .Static<&ObjectPool::GetPrefab>("GetPrefab")
        .Static<&RecycleObject>("RecycleObject")
        .Static<&ObjectPool::Release>("Release");
}

}  // namespace bindings
