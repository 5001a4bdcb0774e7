/*
 * Loads and checks a game folder's deployment.json and bundles.json in the constructor, which
 * throws at the first fault, so a GameFolder that exists has valid bundle names and had all its
 * bundle folders when it was loaded. Files are not listed then: FilesBelow walks the disk at each
 * call and sorts what it finds, so that packing the same files gives the same order.
 */
#include "game_folder.h"

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"

#include <fmt/core.h>

#include <algorithm>

namespace pack {

namespace fs = std::filesystem;

namespace {

// Bundle names become file names on the device and on the server, side by side with the manifest.
bool IsValidBundleName(std::string_view name) {
    // A leading "." would give a hidden file, or "." and ".." themselves. The ".manifest" ending
    // is kept for companions: an on-demand bundle "a" already writes "a.manifest".
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.ends_with(".manifest")) return false;
    if (name == "GameConfig.xml") return false;
    // Plain ranges keep the answer independent of the locale, unlike isalnum.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

bool IsValidFolder(std::string_view folder) {
    if (folder.empty() || folder.front() == '/' || folder.find('\\') != std::string_view::npos) return false;
    // Whole components are compared, so "a..b" is a valid name while "a/../b" is refused.
    for (const auto& part : fs::path(folder)) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

// An absent member means false, but one that is present must be a boolean: null, 0 or "true" is an
// error.
bool Flag(const base::Json& definition, const char* member, const std::string& where) {
    const auto found = definition.find(member);
    if (found == definition.end()) return false;
    if (!found->is_boolean())
        throw base::FormatError(fmt::format("{}: {} must be true or false", where, member));
    return found->get<bool>();
}

}  // namespace

GameFolder::GameFolder(fs::path folder) : root(std::move(folder)) {
    if (!fs::is_directory(root))
        throw base::IoError(fmt::format("game folder does not exist: {}", root.string()));

    const auto deploymentPath = root / "deployment.json";
    // The raw bytes are kept beside the parsed form because Package writes deployment.json out
    // unchanged.
    deploymentBytes = base::ReadFileBytes(deploymentPath);
    deployment = engine::ParseDeployment(base::AsText(deploymentBytes), deploymentPath.string());

    const auto bundlesPath = root / "bundles.json";
    const auto source = bundlesPath.string();
    const auto json = base::ParseJson(base::ReadFileText(bundlesPath), source);
    if (!json.is_object()) throw base::FormatError(fmt::format("{}: must be an object of bundles", source));
    for (const auto& [name, definition] : json.items()) {
        const auto where = fmt::format("{}: bundle \"{}\"", source, name);
        if (!IsValidBundleName(name)) {
            throw base::FormatError(
                fmt::format("{}: a bundle name uses letters, digits, '_', '-' and '.'", where));
        }
        // The order matters: contains comes before definition["folder"], which on a const object
        // may only name a member that exists.
        if (!definition.is_object() || !definition.contains("folder") || !definition["folder"].is_string()) {
            throw base::FormatError(fmt::format("{} needs a \"folder\" string", where));
        }
        BundleDefinition bundle{name, definition["folder"].get<std::string>(),
                                Flag(definition, "scripts", where), Flag(definition, "onDemand", where)};
        // The form of the path is checked before the disk is asked about it.
        if (!IsValidFolder(bundle.folder)) {
            throw base::FormatError(
                fmt::format("{}: folder must lie below Assets/: {}", where, bundle.folder));
        }
        if (!fs::is_directory(Assets() / bundle.folder)) {
            throw base::IoError(
                fmt::format("{}: folder does not exist: {}", where, (Assets() / bundle.folder).string()));
        }
        bundles.push_back(std::move(bundle));
    }
}

std::vector<AssetFile> GameFolder::FilesBelow(std::string_view folder) const {
    std::vector<AssetFile> files;
    const auto base = Assets();
    // A missing folder counts as empty, so a game may lack Scenes or Resources.
    if (!fs::is_directory(base / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(base / folder)) {
        if (!entry.is_regular_file()) continue;
        // For the folder "Lua/Game", the file Assets/Lua/Game/ui/Main.lua has the relative path
        // "Lua/Game/ui/Main.lua" and lies below the folder as "ui/Main.lua". generic_string gives
        // "/" on every platform, as asset paths need.
        files.push_back({entry.path(), entry.path().lexically_relative(base).generic_string(),
                         entry.path().lexically_relative(base / folder).generic_string()});
    }
    // Directory iteration has no defined order.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.relative < b.relative; });
    return files;
}

}  // namespace pack
