#include "engine/content/resources.h"

#include "base/files.h"
#include "base/log.h"
#include "engine/content/asset_loaders.h"
#include "engine/content/template_reader.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

#include <array>

namespace engine {

namespace fs = std::filesystem;

fs::path Resources::Root() {
    return Platform::Current().Paths().builtin / "Resources";
}

static bool SafeRelative(std::string_view path) {
    // Resource paths come from content and scripts: they name files below the root, nothing else.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    for (const auto& part : fs::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}

Object* Resources::Load(std::string_view path, const ObjectType& type) {
    if (!Platform::Exists() || !SafeRelative(path)) return nullptr;
    const auto base = Root() / fs::path(path);
    const bool wantsTemplate = type.IsA(SceneObject::StaticType()) || &type == &Object::StaticType();
    const bool wantsText = type.IsA(TextAsset::StaticType()) || &type == &Object::StaticType();
    const bool wantsFont = type.IsA(Font::StaticType()) || &type == &Object::StaticType();
    std::error_code error;
    if (wantsTemplate) {
        auto file = base;
        file += ".prefab";
        if (fs::is_regular_file(file, error)) {
            try {
                return TemplateReader::ReadTemplate(base::ReadFileText(file), file.string());
            } catch (const std::exception& e) {
                base::log::Error("resource {} is damaged: {}", std::string(path), e.what());
                return nullptr;
            }
        }
    }
    for (const auto& loader : AssetLoaders()) {
        if (&type != &Object::StaticType() && !loader.type->IsA(type)) continue;
        auto file = base;
        file += loader.extension;
        if (!fs::is_regular_file(file, error)) continue;
        try {
            return loader.make(base.filename().string(), base::ReadFileBytes(file));
        } catch (const std::exception& e) {
            base::log::Error("resource {} cannot be read: {}", std::string(path), e.what());
            return nullptr;
        }
    }
    if (wantsText) {
        static constexpr std::array<std::string_view, 4> extensions{".txt", ".json", ".bytes", ".xml"};
        for (const auto extension : extensions) {
            auto file = base;
            file += extension;
            if (!fs::is_regular_file(file, error)) continue;
            try {
                return ObjectTable::Create<TextAsset>(base.filename().string(), base::ReadFileBytes(file));
            } catch (const std::exception& e) {
                base::log::Error("resource {} cannot be read: {}", std::string(path), e.what());
                return nullptr;
            }
        }
    }
    if (wantsFont) {
        static constexpr std::array<std::string_view, 3> extensions{".ttf", ".ttc", ".otf"};
        for (const auto extension : extensions) {
            auto file = base;
            file += extension;
            if (!fs::is_regular_file(file, error)) continue;
            try {
                return Font::LoadFromFile(file);
            } catch (const std::exception& e) {
                base::log::Error("font resource {} cannot be loaded: {}", std::string(path), e.what());
                return nullptr;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
