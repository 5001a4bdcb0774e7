/*
 * Manages an object's components, its place in the tree and the activation callbacks that follow
 * from both. An object is active when it has a scene and both it and its ancestors have activeSelf
 * set; lastActive remembers the answer last acted on, and PropagateActivation runs callbacks only
 * when the two differ. Attach takes a component added to an active object through the same create,
 * enable and start-queue sequence. Callbacks may destroy or deactivate things, so activation walks
 * handles and tests the state again after OnCreate.
 */
#include "engine/scene/scene_object.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <functional>

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : Object(std::move(name)), scene(scene) {
    auto owned = std::make_unique<Transform>();
    owned->owner = this;
    owned->created = true;
    transform = owned.get();
    components.push_back(std::move(owned));
    if (scene) scene->AddRoot(*this);
    lastActive = ActiveInHierarchy();
}

SceneObject* SceneObject::Create(std::string name) {
    return ObjectTable::Create<SceneObject>(std::move(name), &Runtime::Current().ActiveScene());
}

SceneObject* SceneObject::CreateTemplate(std::string name) {
    // With no scene, ActiveInHierarchy is false, so a template's components get no activation
    // callbacks.
    return ObjectTable::Create<SceneObject>(std::move(name), nullptr);
}

SceneObject::~SceneObject() {
    ++Transform::hierarchyVersion;
    // Children are objects of their own in the table; they go with their parent.
    auto children = transform->children;
    // Emptied first, and each child's parent link is cut below, so a child's destructor does not
    // edit a list that is being walked.
    transform->children.clear();
    for (auto* child : children) {
        child->parent = nullptr;
        ObjectTable::Delete(&child->Owner());
    }
    if (transform->parent) std::erase(transform->parent->children, transform);
    if (scene) scene->RemoveRoot(*this);
    // The transform goes last: other components may still look at it while they are destroyed.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    if (!scene) return false;
    for (const Transform* t = transform; t; t = t->parent)
        if (!t->owner->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    PropagateActivation();
}

void SceneObject::SetActiveTogether(const std::vector<std::pair<SceneObject*, bool>>& objects) {
    // All flags change before the first callback: when A goes off and B on together, A's OnDisable
    // already sees B's flag set. Entries must not be null.
    for (const auto& [object, active] : objects) object->activeSelf = active;
    std::vector<Handle<SceneObject>> handles;
    handles.reserve(objects.size());
    for (const auto& [object, active] : objects) handles.emplace_back(object);
    for (const auto& handle : handles)
        if (auto* object = handle.TryGet()) object->PropagateActivation();
}

void SceneObject::PropagateActivation() {
    const bool activeNow = ActiveInHierarchy();
    if (activeNow != lastActive) {
        // Stored before the callbacks, so a nested SetActive compares against the new state.
        lastActive = activeNow;
        auto& runtime = Runtime::Current();
        // Copy handles: a callback may add or destroy components.
        std::vector<Handle<Component>> list;
        for (const auto& component : components) list.emplace_back(component.get());
        for (const auto& handle : list) {
            Component* component = handle.TryGet();
            if (!component || component == transform) continue;
            if (activeNow) {
                // Creation happens once, at the first activation, even for a disabled component.
                if (!component->created) {
                    component->created = true;
                    Runtime::Guard(*component, "OnCreate", &Component::OnCreate);
                }
                // Activity is asked again because an earlier callback may have switched the object
                // off; the nested call has then already disabled the components that were live.
                if (component->enabled && !component->live && ActiveInHierarchy() && handle) {
                    component->live = true;
                    runtime.OnComponentLive(*component, true);
                    Runtime::Guard(*component, "OnEnable", &Component::OnEnable);
                    if (!component->started) {
                        component->started = true;
                        runtime.QueueStart(*component);
                    }
                }
            } else if (component->live) {
                component->live = false;
                runtime.OnComponentLive(*component, false);
                Runtime::Guard(*component, "OnDisable", &Component::OnDisable);
                runtime.Routines().StopAll(*component);
            }
        }
    }
    // Handles, as activation may destroy children or move them.
    std::vector<Handle<SceneObject>> handles;
    // Children are visited even when this object's own state did not change, as their flags may
    // have changed in the same batch.
    handles.reserve(transform->children.size());
    for (auto* child : transform->children) handles.emplace_back(&child->Owner());
    for (const auto& child : handles)
        if (auto* object = child.TryGet()) object->PropagateActivation();
}

void SceneObject::Attach(std::unique_ptr<Component> owned) {
    if (owned->Is<Transform>()) throw base::ArgumentError("a scene object has exactly one transform");
    Component& component = *owned;
    component.owner = this;
    components.push_back(std::move(owned));
    // An inactive object only stores the component; PropagateActivation runs its OnCreate at the
    // first activation.
    if (!ActiveInHierarchy()) return;
    const Handle<Component> handle(component);
    component.created = true;
    Runtime::Guard(component, "OnCreate", &Component::OnCreate);
    // OnCreate may destroy the component, so the handle is tested before the fields are read. It
    // may also switch the component off and on again, which already makes it live, and a second
    // OnEnable must not follow.
    if (!handle || !component.enabled || component.live || !ActiveInHierarchy()) return;
    auto& runtime = Runtime::Current();
    component.live = true;
    runtime.OnComponentLive(component, true);
    Runtime::Guard(component, "OnEnable", &Component::OnEnable);
    if (!component.started) {
        component.started = true;
        runtime.QueueStart(component);
    }
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& old = *transform;
    // The qualified call skips virtual dispatch, so Transform's own version runs whatever the old
    // transform's type.
    old.Transform::CopyFieldsTo(*replacement);
    replacement->owner = this;
    replacement->created = true;
    replacement->parent = old.parent;
    replacement->children = std::move(old.children);
    for (auto* child : replacement->children) child->parent = replacement.get();
    if (old.parent)
        std::replace(old.parent->children.begin(), old.parent->children.end(), &old, replacement.get());
    old.parent = nullptr;
    ++Transform::hierarchyVersion;
    // Repointed before the loop below destroys the old transform. The new one takes the same
    // position in the list, and the destructor relies on the transform being first.
    transform = replacement.get();
    for (auto& component : components)
        if (component.get() == &old) component = std::move(replacement);
}

// Erasing the owning pointer destroys the component, so the reference is dead on return. OnDisable
// and OnDestroy are not called here.
void SceneObject::DetachComponent(Component& component) {
    std::erase_if(components, [&](const auto& owned) { return owned.get() == &component; });
}

Component* SceneObject::GetComponent(const ObjectType& type) const {
    for (const auto& component : components)
        if (component->Type().IsA(type) && !component->IsDestroying()) return component.get();
    return nullptr;
}

// Goes depth first, the object itself before its children, and searches inactive objects too.
Component* SceneObject::GetComponentInChildren(const ObjectType& type) const {
    if (auto* found = GetComponent(type)) return found;
    for (auto* child : transform->children)
        if (auto* found = child->Owner().GetComponentInChildren(type)) return found;
    return nullptr;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> list;
    for (const auto& component : components) list.push_back(component.get());
    return list;
}

// Searches scenes and roots in order, depth first. An inactive object hides its whole subtree,
// while one marked for destruction is passed over but its children are still searched.
SceneObject* SceneObject::Find(std::string_view name) {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& object) -> SceneObject* {
        if (!object.ActiveInHierarchy()) return nullptr;
        if (object.Name() == name && !object.IsDestroying()) return &object;
        for (auto* child : object.transform->children)
            if (auto* found = search(child->Owner())) return found;
        return nullptr;
    };
    for (auto* scene : Runtime::Current().LoadedScenes())
        for (auto* root : scene->Roots())
            if (auto* found = search(*root)) return found;
    return nullptr;
}

// Leaves the root lists alone; the caller moves the top object between them.
void SceneObject::SetScene(Scene* newScene) {
    scene = newScene;
    for (auto* child : transform->children) child->Owner().SetScene(newScene);
}

void SceneObject::KeepAcrossSceneLoads() {
    if (transform->parent) {
        base::log::Warning("{} is not at the top of its scene and cannot be kept across scene loads", Name());
        return;
    }
    auto& kept = Runtime::Current().KeptScene();
    if (scene == &kept || !scene) return;
    // Must come before SetScene, which overwrites the pointer to the old scene.
    scene->RemoveRoot(*this);
    SetScene(&kept);
    kept.AddRoot(*this);
}

}  // namespace engine
