#include "engine/content/builtin_scenes.h"

#include "base/error.h"
#include "base/files.h"
#include "engine/content/template_reader.h"
#include "engine/device/platform.h"

#include <fmt/core.h>

namespace engine {

void BuildBuiltinScene(const std::string& name, Scene& scene) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw base::ArgumentError(fmt::format("\"{}\" is not a scene name", name));
    const auto file = Platform::Current().Paths().builtin / "Scenes" / (name + ".scene");
    if (!std::filesystem::is_regular_file(file))
        throw base::IoError(fmt::format("there is no scene {} ({})", name, file.string()));
    TemplateReader::ReadScene(base::ReadFileText(file), file.string(), scene);
}

}  // namespace engine
