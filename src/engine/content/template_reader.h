#pragma once

#include "base/json.h"

#include <string_view>

namespace engine {

class Scene;
class SceneObject;

/// Builds scene objects from the JSON form of templates and scenes:
///
///     {"name": "Popup", "active": true, "layer": 5, "tag": "Untagged",
///      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
///      "components": [{"type": "Loader", "someField": 1}],
///      "children": [ ...objects of the same form... ]}
///
/// A scene file is {"objects": [ ... ]}. Every failure (bad JSON, an unknown component type, a
/// member of the wrong kind) is a FormatError that names `source` and where in it.
class TemplateReader {
public:
    /// Reads a template into a tree of template objects outside every scene.
    static SceneObject* ReadTemplate(std::string_view text, std::string_view source);
    /// Makes the objects of a scene file in `scene`, which must be the active scene.
    static void ReadScene(std::string_view text, std::string_view source, Scene& scene);
};

}  // namespace engine
