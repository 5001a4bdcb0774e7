/*
 * Builds, finds, walks, destroys and orders scene objects for the host, and parses text into
 * numbers. Every instance made from a template passes through Place, which instantiates,
 * reparents, poses, names and then orders it. The overloads for objects and components mostly
 * reduce to the transform version, adding their own null answer. Walks that run foreign callbacks
 * hold handles instead of pointers and look them up again after each callback. The only state kept
 * between calls is the shared cachePos, overwritten by each screen placement.
 */
#include "host/foundation/object_utils.h"

#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "host/assets/asset_manager.h"
#include "host/core/scene_manager.h"
#include "host/foundation/invariant_number.h"

#include <functional>

namespace host {
namespace {

// Depth first over handles: activation callbacks may add or destroy objects along the way.
template <class Visit>
void ForEachDescendant(engine::Transform& root, const Visit& visit) {
    // A snapshot, so a visit can change the child list without upsetting this loop. Siblings added
    // at this level after the copy are not visited.
    const std::vector<engine::Handle<engine::Transform>> children(root.Children().begin(),
                                                                  root.Children().end());
    for (const auto& handle : children) {
        if (auto* child = handle.TryGet()) visit(*child);
        // Looked up again because the visit may have destroyed the child. The child's own list is
        // copied only now, after its visit, so objects the visit added beneath it are walked too.
        if (auto* child = handle.TryGet()) ForEachDescendant(*child, visit);
    }
}

}  // namespace

engine::Transform& ObjectUtils::CreateObjFullPath(const std::string& prefabName,
                                                  engine::Transform* parentNode, bool isSetZero,
                                                  int childIndex) {
    const auto* scenes = Custom::SceneManager::Instance();
    // With no scene manager the scene part stays empty, so "Door" gives
    // "Assets/HotAssets//Prefabs/Door.prefab".
    const std::string scene = scenes ? scenes->CurScene : std::string();
    const auto path = "Assets/HotAssets/" + scene + "/Prefabs/" + prefabName + ".prefab";
    return Place(AssetManager::GetAsset<engine::SceneObject>(path), parentNode, isSetZero, childIndex);
}

engine::Transform& ObjectUtils::CloneObj(const engine::SceneObject* prefabObj, engine::Transform* parentNode,
                                         int childIndex) {
    return Place(prefabObj, parentNode, true, childIndex);
}

engine::Transform& ObjectUtils::Place(const engine::SceneObject* prefabObj, engine::Transform* parentNode,
                                      bool copyPose, int childIndex) {
    // Tested before anything is instantiated, so a throw leaves no stray object in the scene.
    if (!prefabObj) throw base::ArgumentError("the template to instantiate is missing");
    auto& instance = engine::Instantiate(*prefabObj);
    auto& transform = instance.GetTransform();
    engine::Transform* parent = parentNode;
    // When neither a parent nor "SceneRoot" is found, the instance stays where Instantiate put it.
    if (!parent)
        if (auto* root = engine::SceneObject::Find("SceneRoot")) parent = &root->GetTransform();
    // Keeping the world pose rewrites the local one, so the pose copy below has to come
    // afterwards. Under a plain parent at x = 10, an instance at x = 3 gets local x = -7; copying
    // the template's local x = 3 then puts it at world x = 13.
    if (parent) transform.SetParent(parent, true);
    if (copyPose) {
        const auto& pose = prefabObj->GetTransform();
        transform.localPosition = pose.localPosition;
        transform.localRotation = pose.localRotation;
        transform.localScale = pose.localScale;
    }
    instance.SetName(prefabObj->Name());
    // Set last, because the index counts among the siblings under the final parent. Only -1 means
    // "leave it"; other values go to the engine as they are.
    if (childIndex != -1) transform.SetSiblingIndex(childIndex);
    return transform;
}

engine::Transform& ObjectUtils::CreateObj(const std::string& prefabPath, engine::Transform* parentNode,
                                          int childIndex) {
    // A found asset that is not a scene object counts as none.
    auto* manager = AssetManager::Instance();
    auto* found = manager ? manager->GetAsset(prefabPath, engine::SceneObject::StaticType()) : nullptr;
    return CloneObj(engine::ObjectCast<engine::SceneObject>(found), parentNode, childIndex);
}

engine::SceneObject& ObjectUtils::CreateEmptyNode(const std::string& nodeName) {
    return *engine::SceneObject::Create(nodeName);
}

engine::Animator* ObjectUtils::GetAnimation(const engine::Transform* objTrans) {
    return objTrans ? objTrans->Owner().GetComponent<engine::Animator>() : nullptr;
}

void ObjectUtils::ActiveObj(engine::SceneObject* object) {
    if (object) object->SetActive(true);
}

void ObjectUtils::FreezeObj(engine::SceneObject* object) {
    if (object) object->SetActive(false);
}

void ObjectUtils::ActiveObj(engine::Component* cmpt) {
    // Switches the whole owning object, so its other components are affected as well.
    if (cmpt) cmpt->Owner().SetActive(true);
}

void ObjectUtils::FreezeObj(engine::Component* cmpt) {
    if (cmpt) cmpt->Owner().SetActive(false);
}

bool ObjectUtils::IsNullOrNoChild(const engine::Transform* rootTrans) {
    return !rootTrans || rootTrans->ChildCount() == 0;
}

bool ObjectUtils::IsNullOrNoChild(const engine::SceneObject* rootObject) {
    // The null test must stay: the transform overload answers true for null, but a missing object
    // answers false here. A false result therefore does not prove that there are children.
    return rootObject && IsNullOrNoChild(&rootObject->GetTransform());
}

bool ObjectUtils::IsNullOrNoChild(const engine::Component* rootMono) {
    return rootMono && IsNullOrNoChild(&rootMono->GetTransform());
}

bool ObjectUtils::HasChild(const engine::Transform* rootTrans, int childIndex) {
    // With three children, indexes 0 to 2 pass, while 3 and -1 fail.
    return rootTrans && childIndex >= 0 && childIndex < rootTrans->ChildCount();
}

bool ObjectUtils::HasChild(const engine::SceneObject* rootObject, int childIndex) {
    return rootObject && HasChild(&rootObject->GetTransform(), childIndex);
}

bool ObjectUtils::HasChild(const engine::Component* rootMono, int childIndex) {
    return rootMono && HasChild(&rootMono->GetTransform(), childIndex);
}

engine::Transform* ObjectUtils::SearchChild(const engine::Transform& object, std::string_view childName,
                                            int recursivelyDepth) {
    if (childName.empty()) return nullptr;
    // The lookup from this object comes before any descent. Below it the search is depth first, so
    // a deep hit under the first child wins over a shallower one under the second.
    if (auto* found = object.Find(childName)) return found;
    if (recursivelyDepth == 0) return nullptr;
    // A negative depth is passed on unchanged and so never reaches the stop at 0. Depth 1 looks
    // from the object, then from each of its children with depth 0, and ends there.
    const int deeper = recursivelyDepth > 0 ? recursivelyDepth - 1 : recursivelyDepth;
    for (auto* child : object.Children())
        if (auto* found = SearchChild(*child, childName, deeper)) return found;
    return nullptr;
}

void ObjectUtils::Destroy(std::vector<engine::Handle<engine::SceneObject>>* objList) {
    if (!objList) return;
    auto& runtime = engine::Runtime::Current();
    for (auto it = objList->rbegin(); it != objList->rend(); ++it) runtime.Destroy(it->TryGet());
    objList->clear();
}

void ObjectUtils::DestroyAllChild(engine::Transform& rootTrans) {
    auto& runtime = engine::Runtime::Current();
    // A copy: destroying a child changes the list.
    const auto children = rootTrans.Children();  // NOLINT(performance-unnecessary-copy-initialization)
    for (auto it = children.rbegin(); it != children.rend(); ++it) runtime.Destroy(&(*it)->Owner());
}

void ObjectUtils::DestroyAllChild(engine::SceneObject& rootObject) {
    DestroyAllChild(rootObject.GetTransform());
}

void ObjectUtils::DestroyAllCell(engine::LayoutGroup& layoutGroup) {
    DestroyAllChild(layoutGroup.GetTransform());
    // Has to follow the destruction, since the layout is meant for the cells that remain.
    layoutGroup.CalculateLayoutInputHorizontal();
}

void ObjectUtils::DestroyAllOfType(const engine::ObjectType& type, bool immediately) {
    try {
        auto& runtime = engine::Runtime::Current();
        // Owners are gathered first and destroyed in a second pass, so immediate destruction
        // cannot change the scene lists while they are being walked.
        std::vector<engine::Handle<engine::SceneObject>> owners;
        std::function<void(engine::SceneObject&)> collect = [&](engine::SceneObject& object) {
            // Returning here skips the whole subtree, not just this object.
            if (!object.ActiveInHierarchy()) return;
            // An object is listed once per matching component, so two matches list it twice. After
            // an immediate destruction the second handle comes back empty and is skipped below.
            for (auto* component : object.Components())
                if (component->Type().IsA(type) && !component->IsDestroying()) owners.emplace_back(&object);
            for (auto* child : object.GetTransform().Children()) collect(child->Owner());
        };
        for (auto* scene : runtime.LoadedScenes())
            for (auto* root : scene->Roots()) collect(*root);
        for (const auto& owner : owners) {
            auto* object = owner.TryGet();
            if (!object) continue;  // went with an ancestor
            if (immediately)
                runtime.DestroyNow(object);
            else
                runtime.Destroy(object);
        }
    } catch (const std::exception& e) {
        // Objects handled before the failure stay destroyed; the rest are left as they were.
        base::log::Error("ObjectUtils DestroyAllTypeGameObjects Exception: {}", e.what());
    }
}

void ObjectUtils::SetAllChildScale(engine::SceneObject* object, base::Vector3 scale) {
    if (!object) return;
    // The scale is local at each level, so it multiplies on the way down: with 2, a child is
    // doubled relative to the object and a grandchild is four times as large.
    ForEachDescendant(object->GetTransform(), [&](engine::Transform& child) { child.localScale = scale; });
}

void ObjectUtils::SetAllChildActive(engine::SceneObject* object, bool isActive) {
    if (!object) return;
    ForEachDescendant(object->GetTransform(),
                      [&](engine::Transform& child) { child.Owner().SetActive(isActive); });
}

void ObjectUtils::SetAllChildLayer(engine::SceneObject* object, int layer) {
    if (!object) return;
    object->layer = layer;
    ForEachDescendant(object->GetTransform(), [&](engine::Transform& child) { child.Owner().layer = layer; });
}

void ObjectUtils::SetAllChild(engine::Transform& target, const CallBackFun& callBack) {
    // Handles, because a callback may destroy or move what the walk has not reached yet.
    std::vector<engine::Handle<engine::Transform>> children(target.Children().begin(),
                                                            target.Children().end());
    for (const auto& handle : children) {
        auto* child = handle.TryGet();
        if (!child) continue;
        callBack(&child->Owner());
        // A child destroyed by its callback takes its subtree out of the walk. One that was only
        // moved is still descended into, and if it went under a later sibling it is called back
        // again there.
        if ((child = handle.TryGet())) SetAllChild(*child, callBack);
    }
}

void ObjectUtils::SetOrder(engine::SceneObject* uiObject, int order) {
    if (!uiObject) return;
    // Order 0 is a real sorting order; only negative values remove the canvas.
    if (order >= 0) {
        auto& canvas = TryGetCmpt<engine::Canvas>(*uiObject);
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
        return;
    }
    // The raycaster goes first: it belongs to the canvas.
    auto& runtime = engine::Runtime::Current();
    runtime.Destroy(uiObject->GetComponent<engine::GraphicRaycaster>());
    runtime.Destroy(uiObject->GetComponent<engine::Canvas>());
}

void ObjectUtils::SetOrderRaycast(engine::SceneObject* uiObject, int order) {
    SetOrder(uiObject, order);
    // Runs after SetOrder so that the canvas already exists. For a negative order nothing is
    // added, which would otherwise undo the removal just requested.
    if (uiObject && order >= 0) TryGetCmpt<engine::GraphicRaycaster>(*uiObject);
}

void ObjectUtils::SetAsLastSibling(engine::Transform& transform) {
    transform.SetAsLastSibling();
}

void ObjectUtils::SetAsFirstSibling(engine::Transform& transform) {
    transform.SetAsFirstSibling();
}

int ObjectUtils::GetSiblingIndex(const engine::Transform& transform) {
    return transform.GetSiblingIndex();
}

void ObjectUtils::SetSiblingIndex(engine::Transform& transform, int index) {
    // Unlike childIndex in the creation methods, -1 has no special meaning here and is passed on.
    transform.SetSiblingIndex(index);
}

void ObjectUtils::SetScreenPosByWorldPos(const engine::Transform& oriTf, engine::RectTransform& destTf,
                                         const engine::CameraComponent& uiCamera, float scaleFactor) {
    const auto& ui = engine::UiSystem::Instance();
    const auto world = oriTf.Position();
    const auto p = uiCamera.WorldToScreen({world.x, world.y}, ui.ScreenWidth(), ui.ScreenHeight());
    // Whole pixels: an odd screen's half is rounded down, as the placement has always been.
    const auto halfWidth = static_cast<float>(ui.ScreenWidth() / 2);    // NOLINT(bugprone-integer-division)
    const auto halfHeight = static_cast<float>(ui.ScreenHeight() / 2);  // NOLINT(bugprone-integer-division)
    // On a 1920 x 1080 screen with scale 2, the point (1200, 800) becomes ((1200 - 960) / 2, (800
    // - 540) / 2) = (120, 130). The scale must not be zero.
    cachePos = {(p.x - halfWidth) / scaleFactor, (p.y - halfHeight) / scaleFactor};
    destTf.SetAnchoredPosition(cachePos);
}

std::int32_t ObjectUtils::OV_int_Parse(std::string_view s) {
    // A caller cannot tell the text "0" from text that failed to parse; the other numeric parsers
    // share this.
    return ParseInvariant<std::int32_t>(s).value_or(0);
}

float ObjectUtils::OV_f_Parse(std::string_view s) {
    return ParseInvariant<float>(s).value_or(0.0f);
}

double ObjectUtils::OV_d_Parse(std::string_view s) {
    return ParseInvariant<double>(s).value_or(0.0);
}

std::int64_t ObjectUtils::OV_l_Parse(std::string_view s) {
    return ParseInvariant<std::int64_t>(s).value_or(0);
}

bool ObjectUtils::OV_b_Parse(std::string_view s) {
    // Surrounding white space is ignored, so " TRUE " is true. Everything else is false, including
    // "1" and "yes".
    return base::EqualsIgnoreCaseAscii(base::TrimWhiteSpace(s), "true");
}

}  // namespace host
