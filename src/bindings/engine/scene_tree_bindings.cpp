/*
 * Opens the scene to Lua scripts: objects, their components, the transform tree, text assets and
 * asset bundles. Thin functions stand between the binding and the engine, turning references into
 * pointers, supplying default arguments and following raw pose writes with the notice the
 * transform needs. Component types arrive as EngineType values, which AddComponent looks up in the
 * component registry and the GetComponent functions pass to the object itself.
 */
#include "bindings/engine/engine_bindings.h"
#include "bindings/engine_type.h"
#include "engine/app/runtime.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/text_asset.h"
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

namespace bindings {
namespace {

using engine::Component;
using engine::Object;
using engine::SceneObject;
using engine::Transform;

std::string ObjectName(Object& object) {
    return object.Name();
}
void SetObjectName(Object& object, std::string name) {
    object.SetName(std::move(name));
}
// An object named "Lamp" whose type is named "Light" reads as "Lamp (Light)".
std::string ObjectText(Object& object) {
    return fmt::format("{} ({})", object.Name(), object.Type().name);
}
// Takes a pointer rather than a reference so that a null object is quietly ignored;
// DestroyImmediate and KeepAcrossSceneLoads do the same.
void Destroy(Object* object) {
    if (object) engine::Runtime::Current().Destroy(object);
}
// Differs from Destroy in calling the runtime's DestroyNow, so the two must not be swapped.
void DestroyImmediate(Object* object) {
    if (object) engine::Runtime::Current().DestroyNow(object);
}
void KeepAcrossSceneLoads(SceneObject* object) {
    if (object) object->KeepAcrossSceneLoads();
}
// The engine returns a reference to the copy, and its address is what the script receives; the
// original stays untouched in the script's hands.
SceneObject* Instantiate(SceneObject& original) {
    return &engine::Instantiate(original);
}
// The second form of Instantiate, chosen when a script also names the transform that is to be the
// copy's parent.
SceneObject* InstantiateUnder(SceneObject& original, Transform* parent) {
    return &engine::Instantiate(original, parent);
}

SceneObject* NewSceneObject() {
    return SceneObject::Create();
}
SceneObject* NewNamedSceneObject(std::string name) {
    return SceneObject::Create(std::move(name));
}
SceneObject* Find(const std::string& name) {
    return SceneObject::Find(name);
}
bool Active(SceneObject& object) {
    return object.ActiveSelf();
}
void SetActive(SceneObject& object, bool active) {
    object.SetActive(active);
}
bool ActiveInHierarchy(SceneObject& object) {
    return object.ActiveInHierarchy();
}
// GetTransform returns a reference, so the script gets a transform for any scene object.
Transform* TransformOf(SceneObject& object) {
    return &object.GetTransform();
}
// Layer and tag are plain members, read and written directly; no engine function runs when a
// script changes them.
std::int32_t Layer(SceneObject& object) {
    return object.layer;
}
void SetLayer(SceneObject& object, std::int32_t layer) {
    object.layer = layer;
}
std::string Tag(SceneObject& object) {
    return object.tag;
}
void SetTag(SceneObject& object, std::string tag) {
    object.tag = std::move(tag);
}

// Only types with an entry in the component registry can be added. For others the lookup gives
// null, and the script gets an error naming the type instead of a null component.
Component* AddComponent(SceneObject& object, EngineType type) {
    const auto* kind = engine::ComponentRegistry::Find(*type.type);
    if (!kind) throw base::ArgumentError(fmt::format("{} cannot be added to an object", type.type->name));
    return &kind->add(object);
}
// Unlike AddComponent, this does not consult the registry or raise an error of its own; the
// object's answer is passed on as it is, including null.
Component* GetComponent(SceneObject& object, EngineType type) {
    return object.GetComponent(*type.type);
}
Component* GetComponentInChildren(SceneObject& object, EngineType type) {
    return object.GetComponentInChildren(*type.type);
}

SceneObject* OwnerOf(Component& component) {
    return &component.Owner();
}
Transform* ComponentTransform(Component& component) {
    return &component.GetTransform();
}
bool Enabled(Component& component) {
    return component.Enabled();
}
void SetEnabled(Component& component, bool enabled) {
    component.SetEnabled(enabled);
}

Transform* Parent(Transform& transform) {
    return transform.Parent();
}
// Serves both the parent property and SetParent with one argument, so in either case the object
// keeps its place in the world. To choose otherwise, a script calls SetParent with false as the
// second argument.
void SetParentKeep(Transform& transform, Transform* parent) {
    transform.SetParent(parent, true);
}
void SetParent(Transform& transform, Transform* parent, bool keepWorldPose) {
    transform.SetParent(parent, keepWorldPose);
}
std::int32_t ChildCount(Transform& transform) {
    return transform.ChildCount();
}
// The index goes to the engine unchanged, without the shift from 1 that curve keys get; the same
// holds for sibling indices.
Transform* GetChild(Transform& transform, std::int32_t index) {
    return &transform.GetChild(index);
}
Transform* FindChild(Transform& transform, const std::string& path) {
    return transform.Find(path);
}
base::Vector3 LocalPosition(Transform& t) {
    return t.localPosition;
}
// The local pose is stored in plain members, so the transform cannot notice a write by itself.
// PoseWritten tells it, and must come after the assignment in each of the three local setters.
void SetLocalPosition(Transform& t, base::Vector3 v) {
    t.localPosition = v;
    t.PoseWritten();
}
base::Quaternion LocalRotation(Transform& t) {
    return t.localRotation;
}
void SetLocalRotation(Transform& t, base::Quaternion q) {
    t.localRotation = q;
    t.PoseWritten();
}
base::Vector3 LocalScale(Transform& t) {
    return t.localScale;
}
void SetLocalScale(Transform& t, base::Vector3 v) {
    t.localScale = v;
    t.PoseWritten();
}
base::Vector3 Position(Transform& t) {
    return t.Position();
}
// World position and rotation go through the transform's own setters, so no PoseWritten call is
// added here.
void SetPosition(Transform& t, base::Vector3 v) {
    t.SetPosition(v);
}
base::Quaternion Rotation(Transform& t) {
    return t.Rotation();
}
void SetRotation(Transform& t, base::Quaternion q) {
    t.SetRotation(q);
}
// The world scale can be read but has no setter; scripts change size through localScale.
base::Vector3 LossyScale(Transform& t) {
    return t.LossyScale();
}
std::int32_t SiblingIndex(Transform& t) {
    return t.GetSiblingIndex();
}
void SetSiblingIndex(Transform& t, std::int32_t index) {
    t.SetSiblingIndex(index);
}
void FirstSibling(Transform& t) {
    t.SetAsFirstSibling();
}
void LastSibling(Transform& t) {
    t.SetAsLastSibling();
}

std::string AssetText(engine::TextAsset& asset) {
    return asset.Text();
}
// Returns the names as a list of their own, so a script may change the list without touching the
// bundle.
std::vector<std::string> AssetNames(engine::AssetBundle& bundle) {
    return bundle.GetAllAssetNames();
}

}  // namespace

void BindSceneTree(lua::Namespace& engine) {
    // The six classes are registered before any is described, base classes ahead of those derived
    // from them.
    host::RegisterEngineClass<Object>();
    host::RegisterEngineClass<SceneObject>();
    host::RegisterEngineClass<Component>();
    host::RegisterEngineClass<Transform>();
    host::RegisterEngineClass<engine::TextAsset>();
    host::RegisterEngineClass<engine::AssetBundle>();

    // Destroy, DestroyImmediate, DontDestroyOnLoad and Instantiate are static: the object
    // concerned is passed as an argument, which is what lets the first three accept a null one.
    engine.Class<Object>("Object")
        .Property<&ObjectName, &SetObjectName>("name")
        .Method<&ObjectText>("ToString")
        .Static<&Destroy>("Destroy")
        .Static<&DestroyImmediate>("DestroyImmediate")
        .Static<&KeepAcrossSceneLoads>("DontDestroyOnLoad")
        .Static<&Instantiate, &InstantiateUnder>("Instantiate");
    // Two constructors let a script create an object with or without a name. SetActive is bound
    // twice, as the setter of active and as a method, so both spellings do the same.
    engine.Class<SceneObject, Object>("SceneObject")
        .Constructor<&NewNamedSceneObject>()
        .Constructor<&NewSceneObject>()
        .Static<&Find>("Find")
        .Property<&Active, &SetActive>("active")
        .Method<&SetActive>("SetActive")
        .Property<&ActiveInHierarchy>("activeInHierarchy")
        .Property<&TransformOf>("transform")
        .Property<&Layer, &SetLayer>("layer")
        .Property<&Tag, &SetTag>("tag")
        .Method<&AddComponent>("AddComponent")
        .Method<&GetComponent>("GetComponent")
        .Method<&GetComponentInChildren>("GetComponentInChildren");
    // BindRoutines also binds Component, without naming a base; this entry is the one that ties it
    // to Object and so gives components a name and ToString.
    engine.Class<Component, Object>("Component")
        .Property<&OwnerOf>("gameObject")
        .Property<&ComponentTransform>("transform")
        .Property<&Enabled, &SetEnabled>("enabled");
    // SetParentKeep appears as property setter and as the short form of SetParent, so a change to
    // it affects both. childCount, lossyScale and the sibling index have no property setter; the
    // index is changed through methods.
    engine.Class<Transform, Component>("Transform")
        .Property<&Parent, &SetParentKeep>("parent")
        .Method<&SetParentKeep, &SetParent>("SetParent")
        .Property<&ChildCount>("childCount")
        .Method<&GetChild>("GetChild")
        .Method<&FindChild>("Find")
        .Property<&LocalPosition, &SetLocalPosition>("localPosition")
        .Property<&LocalRotation, &SetLocalRotation>("localRotation")
        .Property<&LocalScale, &SetLocalScale>("localScale")
        .Property<&Position, &SetPosition>("position")
        .Property<&Rotation, &SetRotation>("rotation")
        .Property<&LossyScale>("lossyScale")
        .Method<&SiblingIndex>("GetSiblingIndex")
        .Method<&SetSiblingIndex>("SetSiblingIndex")
        .Method<&FirstSibling>("SetAsFirstSibling")
        .Method<&LastSibling>("SetAsLastSibling");
    engine.Class<engine::TextAsset, Object>("TextAsset").Property<&AssetText>("text");
    engine.Class<engine::AssetBundle, Object>("AssetBundle").Method<&AssetNames>("GetAllAssetNames");
}

}  // namespace bindings
