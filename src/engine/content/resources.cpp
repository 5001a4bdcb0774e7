#include "engine/content/resources.h"

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/content/asset_loaders.h"
#include "engine/content/template_reader.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

#include <array>
#include <optional>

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

static bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && base::ToLowerAscii(a) == base::ToLowerAscii(b);
}

// Resource paths are matched without regard to letter case, as on the platforms the game ships
// on: callers keep keys lower-cased while the package keeps the names its authors gave. An exact
// match wins, so a folder holding both "Coin" and "coin" still gives each caller its own.
static std::optional<fs::path> FindIgnoringCase(const fs::path& root, const fs::path& relative) {
    auto found = root;
    std::error_code error;
    for (const auto& part : relative) {
        auto exact = found / part;
        if (fs::exists(exact, error)) {
            found = std::move(exact);
            continue;
        }
        const auto wanted = part.string();
        std::optional<fs::path> match;
        for (fs::directory_iterator it(found, error), end; !error && it != end; it.increment(error))
            if (SameIgnoringCase(it->path().filename().string(), wanted)) {
                match = it->path();
                break;
            }
        if (!match) return std::nullopt;
        found = std::move(*match);
    }
    return found;
}

// The file of the resource with the extension, found without regard to letter case.
static std::optional<fs::path> ResourceFile(std::string_view path, std::string_view extension) {
    std::string relative(path);
    relative += extension;
    auto file = FindIgnoringCase(Resources::Root(), fs::path(relative));
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
    return file;
}

Object* Resources::Load(std::string_view path, const ObjectType& type) {
    if (!Platform::Exists() || !SafeRelative(path)) return nullptr;
    const bool wantsTemplate = type.IsA(SceneObject::StaticType()) || &type == &Object::StaticType();
    const bool wantsText = type.IsA(TextAsset::StaticType()) || &type == &Object::StaticType();
    const bool wantsFont = type.IsA(Font::StaticType()) || &type == &Object::StaticType();
    if (wantsTemplate) {
        if (const auto file = ResourceFile(path, ".prefab")) {
            try {
                return TemplateReader::ReadTemplate(base::ReadFileText(*file), file->string());
            } catch (const std::exception& e) {
                base::log::Error("resource {} is damaged: {}", std::string(path), e.what());
                return nullptr;
            }
        }
    }
    for (const auto& loader : AssetLoaders()) {
        if (&type != &Object::StaticType() && !loader.type->IsA(type)) continue;
        const auto file = ResourceFile(path, loader.extension);
        if (!file) continue;
        try {
            return loader.make(file->stem().string(), base::ReadFileBytes(*file));
        } catch (const std::exception& e) {
            base::log::Error("resource {} cannot be read: {}", std::string(path), e.what());
            return nullptr;
        }
    }
    if (wantsText) {
        static constexpr std::array<std::string_view, 4> extensions{".txt", ".json", ".bytes", ".xml"};
        for (const auto extension : extensions) {
            const auto file = ResourceFile(path, extension);
            if (!file) continue;
            try {
                return ObjectTable::Create<TextAsset>(file->stem().string(), base::ReadFileBytes(*file));
            } catch (const std::exception& e) {
                base::log::Error("resource {} cannot be read: {}", std::string(path), e.what());
                return nullptr;
            }
        }
    }
    if (wantsFont) {
        static constexpr std::array<std::string_view, 3> extensions{".ttf", ".ttc", ".otf"};
        for (const auto extension : extensions) {
            const auto file = ResourceFile(path, extension);
            if (!file) continue;
            try {
                return Font::LoadFromFile(*file);
            } catch (const std::exception& e) {
                base::log::Error("font resource {} cannot be loaded: {}", std::string(path), e.what());
                return nullptr;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
