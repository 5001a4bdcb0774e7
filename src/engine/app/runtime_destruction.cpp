/*
 * Tears down scene objects and components at once, running their disable and destroy callbacks on
 * the way. DestroyNow picks the route by the object's kind: a whole scene-object tree, a single
 * component, or plain deletion for the rest. A callback may itself destroy things, so the tree
 * route keeps handles and looks each component up again before using it.
 */
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <functional>

namespace engine {

// Recursion reaches the whole subtree, so one call on a root flags every component below it and
// takes it out of the passes.
void Runtime::MarkDestroying(Object& object) {
    object.destroying = true;
    if (auto* component = ObjectCast<Component>(&object)) Current().Unlist(*component);
    if (auto* sceneObject = ObjectCast<SceneObject>(&object)) {
        for (auto* component : sceneObject->Components()) {
            component->destroying = true;
            Current().Unlist(*component);
        }
        for (auto* child : sceneObject->GetTransform().Children()) MarkDestroying(child->Owner());
    }
}

void Runtime::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* sceneObject = ObjectCast<SceneObject>(object)) {
        DestroySceneObjectNow(*sceneObject);
    } else if (auto* component = ObjectCast<Component>(object)) {
        if (component->Is<Transform>()) return;
        DestroyComponentNow(*component);
    } else {
        ObjectTable::Delete(object);
    }
}

void Runtime::DestroyComponentNow(Component& component) {
    const Handle<Component> handle(component);
    component.destroying = true;
    if (component.live) {
        // Cleared before the callback, so a nested destroy from OnDisable finds the component no
        // longer live and does not disable it twice.
        component.live = false;
        OnComponentLive(component, false);
        Guard(component, "OnDisable", &Component::OnDisable);
    }
    ForgetComponent(component);
    if (component.created && handle) Guard(component, "OnDestroy", &Component::OnDestroy);
    // OnDestroy may already have removed the component, so the handle is tested again.
    if (handle) component.Owner().DetachComponent(component);
}

void Runtime::DestroySceneObjectNow(SceneObject& root) {
    const Handle<SceneObject> rootHandle(root);
    MarkDestroying(root);
    // First every live component of the tree is disabled, then every created one is destroyed,
    // parents before children; only then does memory go.
    std::vector<Handle<Component>> all;
    std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        for (auto* component : object.Components())
            if (!component->Is<Transform>()) all.emplace_back(component);
        for (auto* child : object.GetTransform().Children()) collect(child->Owner());
    };
    collect(root);
    // With one live, created component on root A and one on its child B, the calls run
    // A.OnDisable, B.OnDisable, A.OnDestroy, B.OnDestroy.
    for (const auto& handle : all) {
        Component* component = handle.TryGet();
        if (!component || !component->live) continue;
        component->live = false;
        OnComponentLive(*component, false);
        Guard(*component, "OnDisable", &Component::OnDisable);
    }
    for (const auto& handle : all) {
        Component* component = handle.TryGet();
        if (!component) continue;
        ForgetComponent(*component);
        if (component->created) Guard(*component, "OnDestroy", &Component::OnDestroy);
    }
    if (auto* object = rootHandle.TryGet()) ObjectTable::Delete(object);
}

}  // namespace engine
