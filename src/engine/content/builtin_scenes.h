#pragma once

#include <string>

namespace engine {

class Scene;

/// Builds a scene from the package's built-in scene file "Scenes/<name>.scene". Throws when the
/// scene does not exist or its file is damaged; the error names the file.
void BuildBuiltinScene(const std::string& name, Scene& scene);

}  // namespace engine
