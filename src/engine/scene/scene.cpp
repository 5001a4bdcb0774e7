/*
 * Maintains a scene's ordered list of root objects, appending when the index is negative or past
 * the end.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(SceneObject& object, int index) {
    if (index < 0 || index >= static_cast<int>(roots.size())) {
        roots.push_back(&object);
    } else {
        roots.insert(roots.begin() + index, &object);
    }
}

void Scene::RemoveRoot(SceneObject& object) {
    std::erase(roots, &object);
}

}  // namespace engine
