#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// A node of the scene tree: a name, an active flag, a layer, its transform and its components.
/// A scene object with no scene is a template: it is never updated and its components are not
/// created until an instance is made from it.
class SceneObject : public Object {
public:
    REELHOST_OBJECT(SceneObject, Object)

    /// Makes an object at the top of the active scene.
    static SceneObject* Create(std::string name = "New Object");
    /// Makes a template object, outside every scene.
    static SceneObject* CreateTemplate(std::string name);

    /// Use Create or CreateTemplate; the object table owns every scene object.
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }
    bool IsTemplate() const { return scene == nullptr; }

    bool ActiveSelf() const { return activeSelf; }
    /// Active, and every ancestor active, and in a scene.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    /// Sets the active flags of several objects first and only then wakes their components, as a
    /// scene load does, so that every creation step finds all the others.
    static void SetActiveTogether(const std::vector<std::pair<SceneObject*, bool>>& objects);

    int layer = 0;
    std::string tag = "Untagged";

    /// Adds a component; its OnCreate runs inside this call when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    /// Replaces the plain transform with a derived kind (a UI rectangle), keeping parent, children,
    /// sibling place and local pose; an object that has a T already keeps it. Handles to the old
    /// transform go stale.
    template <class T>
    T& UseTransform() {
        if (auto* existing = ObjectCast<T>(transform)) return *existing;
        auto owned = std::make_unique<T>();
        T& replacement = *owned;
        ReplaceTransform(std::move(owned));
        return replacement;
    }

    /// The first component that is a T, or nullptr.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    Component* GetComponent(const ObjectType& type) const;
    template <class T>
    T* GetComponentInChildren() const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType()));
    }
    Component* GetComponentInChildren(const ObjectType& type) const;
    std::vector<Component*> Components() const;

    /// The active object of that name in any loaded scene, or nullptr.
    static SceneObject* Find(std::string_view name);

    /// Moves the object to the top of the scene that survives scene loads.
    void KeepAcrossSceneLoads();

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void DetachComponent(Component& component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    void SetScene(Scene* newScene);
    void PropagateActivation();

    Transform* transform = nullptr;
    Scene* scene = nullptr;
    bool activeSelf = true;
    bool lastActive = false;  // ActiveInHierarchy as the components last saw it
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
