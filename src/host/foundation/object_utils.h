#pragma once

#include "base/delegate.h"
#include "base/record_json.h"
#include "base/vector.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class CameraComponent;
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace host {

/// Small scene-graph operations used everywhere: instances from templates under "SceneRoot",
/// get-or-add of components, child tests and searches, tree walks, destruction, sibling order and
/// number parsing. Objects come as pointers where a missing object has a neutral answer (pass
/// `handle.TryGet()` for one that may have been destroyed), as references where it would be an
/// error. Main thread only.
class ObjectUtils {
public:
    using CallBackFun = base::Delegate<void(engine::SceneObject*)>;

    /// The last position that placing on screen by world position computed.
    static inline base::Vector2 cachePos{};

    // Creation.

    /// The template "Assets/HotAssets/{current scene}/Prefabs/{prefabName}.prefab", instantiated
    /// as CloneObj does, except that the template's local pose is copied only when `isSetZero`.
    /// Throws ArgumentError when the asset manager has no such template.
    static engine::Transform& CreateObjFullPath(const std::string& prefabName, engine::Transform* parentNode,
                                                bool isSetZero, int childIndex);
    /// An instance of the template under `parentNode` (else under "SceneRoot", else at the top),
    /// world pose kept, then given the template's local pose and name; `childIndex` -1 leaves the
    /// sibling position alone. Throws ArgumentError for a missing template.
    static engine::Transform& CloneObj(const engine::SceneObject* prefabObj, engine::Transform* parentNode,
                                       int childIndex);
    /// A new empty object at the top of the scene.
    /// The template found by the asset manager at the hot-resource path, instantiated as CloneObj does.
    static engine::Transform& CreateObj(const std::string& prefabPath, engine::Transform* parentNode,
                                        int childIndex);
    static engine::SceneObject& CreateEmptyNode(const std::string& nodeName);
    /// The active object of that name (else a new one) with its T, reparented under `parent` when
    /// one is given (world pose kept).
    template <class T>
    static T& CheckCreateGameObjectCmpt(const std::string& name, engine::Transform* parent) {
        auto* object = engine::SceneObject::Find(name);
        if (!object) object = engine::SceneObject::Create(name);
        T& component = TryGetCmpt<T>(*object);
        if (parent) object->GetTransform().SetParent(parent, true);
        return component;
    }

    // Components.

    /// The object's T, added when it has none.
    template <class T>
    static T& TryGetCmpt(engine::SceneObject& go) {
        if (T* found = go.GetComponent<T>()) return *found;
        return go.AddComponent<T>();
    }
    template <class T>
    static T& TryGetCmpt(engine::Component& mono) {
        return TryGetCmpt<T>(mono.Owner());
    }
    /// The child's T (added when missing), or nullptr when the object is missing or has no such child.
    template <class T>
    static T* TryGetChildCmpt(engine::SceneObject* go, int childIndex) {
        if (!go || !HasChild(&go->GetTransform(), childIndex)) return nullptr;
        return &TryGetCmpt<T>(go->GetTransform().GetChild(childIndex).Owner());
    }
    template <class T>
    static T* TryGetChildCmpt(engine::Component* mono, int childIndex) {
        return mono ? TryGetChildCmpt<T>(&mono->Owner(), childIndex) : nullptr;
    }
    /// The object's animation component (the engine has one kind, the animator), or nullptr when
    /// the transform is missing or its object has none.
    static engine::Animator* GetAnimation(const engine::Transform* objTrans);

    // Activation and child tests.

    static void ActiveObj(engine::SceneObject* object);
    static void FreezeObj(engine::SceneObject* object);
    /// The component's object, when both exist.
    static void ActiveObj(engine::Component* cmpt);
    static void FreezeObj(engine::Component* cmpt);
    /// True for a missing transform or one without children.
    static bool IsNullOrNoChild(const engine::Transform* rootTrans);
    /// False for a missing object; else the transform's answer.
    static bool IsNullOrNoChild(const engine::SceneObject* rootObject);
    static bool IsNullOrNoChild(const engine::Component* rootMono);
    /// 0 <= childIndex < child count of an existing transform.
    static bool HasChild(const engine::Transform* rootTrans, int childIndex);
    static bool HasChild(const engine::SceneObject* rootObject, int childIndex);
    static bool HasChild(const engine::Component* rootMono, int childIndex);
    /// The path lookup under the object; failing that each child in turn, `recursivelyDepth`
    /// levels down (negative: no limit). nullptr for an empty name or no hit.
    static engine::Transform* SearchChild(const engine::Transform& object, std::string_view childName,
                                          int recursivelyDepth);

    // Destruction and walks.

    /// Destroys the listed objects from last to first (deferred), then empties the list.
    static void Destroy(std::vector<engine::Handle<engine::SceneObject>>* objList);
    /// Destroys every child's object from the last to the first (deferred).
    static void DestroyAllChild(engine::Transform& rootTrans);
    static void DestroyAllChild(engine::SceneObject& rootObject);
    /// Destroys the group's cells (deferred) and has it lay out what is left at once.
    static void DestroyAllCell(engine::LayoutGroup& layoutGroup);
    /// Destroys the object of every component T on an active object in the loaded scenes, at once
    /// or deferred; a failure is logged, not raised.
    template <class T>
    static void DestroyAllTypeGameObjects(bool immdiateFlag) {
        DestroyAllOfType(T::StaticType(), immdiateFlag);
    }
    /// Every descendant, not the object itself; nothing for a missing object.
    static void SetAllChildScale(engine::SceneObject* object, base::Vector3 scale);
    static void SetAllChildActive(engine::SceneObject* object, bool isActive);
    /// The object and every descendant.
    static void SetAllChildLayer(engine::SceneObject* object, int layer);
    /// Calls back with each descendant's object, pre-order; a failing callback ends the walk.
    static void SetAllChild(engine::Transform& target, const CallBackFun& callBack);

    // Sorting and siblings.

    /// Order >= 0: the object's canvas (added when missing) sorts on its own at that order.
    /// Order < 0: the object's raycaster and canvas are destroyed (deferred), when it has them.
    /// Nothing for a missing object.
    static void SetOrder(engine::SceneObject* uiObject, int order);
    /// As SetOrder, and for order >= 0 a raycaster too, so that the canvas can be touched.
    static void SetOrderRaycast(engine::SceneObject* uiObject, int order);
    static void SetAsLastSibling(engine::Transform& transform);
    static void SetAsFirstSibling(engine::Transform& transform);
    static int GetSiblingIndex(const engine::Transform& transform);
    static void SetSiblingIndex(engine::Transform& transform, int index);

    // Placement, parsing, copying.

    /// Puts `destTf` over `oriTf` as `uiCamera` sees it: the screen point from the screen's
    /// centre (half sizes in whole pixels), divided by the UI's scale, becomes the anchored
    /// position, and `cachePos`.
    static void SetScreenPosByWorldPos(const engine::Transform& oriTf, engine::RectTransform& destTf,
                                       const engine::CameraComponent& uiCamera, float scaleFactor);

    /// Invariant number format; text that does not parse gives 0 (false).
    static std::int32_t OV_int_Parse(std::string_view s);
    static float OV_f_Parse(std::string_view s);
    static double OV_d_Parse(std::string_view s);
    static std::int64_t OV_l_Parse(std::string_view s);
    /// "True" or "False" in any letter case.
    static bool OV_b_Parse(std::string_view s);

    /// A deep copy by the record's declared fields; nothing for nothing.
    template <base::HasFields T>
    static std::shared_ptr<T> Clone(const std::shared_ptr<T>& realObject) {
        return realObject ? Clone(*realObject) : nullptr;
    }
    template <base::HasFields T>
    static std::shared_ptr<T> Clone(const T& realObject) {
        auto copy = std::make_shared<T>();
        base::FromJson(base::ToJson(realObject), *copy, "copy");
        return copy;
    }

private:
    static engine::Transform& Place(const engine::SceneObject* prefabObj, engine::Transform* parentNode,
                                    bool copyPose, int childIndex);
    static void DestroyAllOfType(const engine::ObjectType& type, bool immediately);
};

}  // namespace host
