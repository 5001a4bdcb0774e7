#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A loaded scene: its name and its top-level objects, in order.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const std::vector<SceneObject*>& Roots() const { return roots; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Runtime;
    void AddRoot(SceneObject& object, int index = -1);
    void RemoveRoot(SceneObject& object);
    std::string name;
    std::vector<SceneObject*> roots;
};

}  // namespace engine
