/*
 * Carries out the two pack commands: one lays out what an app ships with, the other the tree that
 * a content server offers. Both load the game folder, check that the output keeps clear of the
 * sources, and pack the bundles in memory before they remove earlier output, so a bundle that
 * can't be packed leaves that output as it was. The manifest is made from the same packed files
 * that are then written.
 */
#include "commands.h"

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "bundle_packer.h"
#include "engine/content/content_manifest.h"
#include "game_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace pack {

namespace fs = std::filesystem;

namespace {

// Makes missing parent folders, so callers can write below a root they have just removed.
void Write(const fs::path& path, base::ByteView bytes) {
    fs::create_directories(path.parent_path());
    base::WriteFileAtomically(path, bytes);
}

// Both as absolute paths without "..", links or a trailing separator.
bool Within(fs::path inner, fs::path outer) {
    // The parameters are copies because they are rewritten here. The weak form of canonical
    // accepts a path whose last parts don't exist yet, as with a new output folder.
    for (auto* path : {&inner, &outer}) {
        *path = fs::weakly_canonical(fs::absolute(*path));
        // A trailing separator leaves an empty last component, which would match nothing in the
        // comparison below.
        if (!path->has_filename()) *path = path->parent_path();
    }
    // Compares whole components: /a/b holds /a/b/c and itself, but not /a/bc, which a comparison
    // of text prefixes would accept.
    const auto [mismatch, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch == outer.end();
}

// The pack never writes where it reads: output inside a source folder would be packed again next
// time, and a source folder inside an output folder would be replaced. Elsewhere in Assets/ is fine,
// such as Assets/StreamingAssets, where design mode finds its script bundle.
void CheckOutputApart(const GameFolder& game, const fs::path& out, const std::vector<fs::path>& written) {
    // The two built-in folders are read by CopyBuiltin, not through a bundle, so they are added by
    // name.
    std::vector<std::string> read = {"Scenes", "Resources"};
    for (const auto& bundle : game.Bundles()) read.push_back(bundle.folder);
    for (const auto& folder : read) {
        const auto source = game.Assets() / folder;
        for (const auto& path : written) {
            const auto target = out / path;
            if (Within(target, source) || Within(source, target)) {
                throw base::ArgumentError(fmt::format("OUT must not overlap {}, which the pack reads: {}",
                                                      fs::weakly_canonical(source).string(), out.string()));
            }
        }
    }
}

std::string ManifestText(const std::vector<ContentFile>& files) {
    std::vector<engine::ManifestEntry> entries;
    entries.reserve(files.size());
    for (const auto& file : files)
        entries.push_back(engine::DescribeFile(file.name, file.bytes, file.onDemand));
    // Packing puts a companion right after its bundle; sorting makes the manifest's order depend
    // on names alone.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return engine::WriteContentManifest(entries);
}

// Keeps the layout below the folder: Scenes/a/b.x goes to Builtin/Scenes/a/b.x. A game without the
// folder copies nothing, as FilesBelow then returns an empty list.
void CopyBuiltin(const GameFolder& game, std::string_view folder, const fs::path& out) {
    for (const auto& file : game.FilesBelow(folder)) {
        Write(out / "Builtin" / folder / file.below, base::ReadFileBytes(file.source));
    }
}

struct CaFile {
    fs::path relative;
    base::Bytes bytes;
};

// The player reads a relative caFile from the package, so the file travels with it to the same
// place below the package and deployment.json is copied unchanged. An absolute one names a file
// of the machine that runs the player and is left to it.
std::optional<CaFile> ReadCaFile(const GameFolder& game) {
    const auto& name = game.Deployment().caFile;
    if (!name || fs::path(*name).is_absolute()) return std::nullopt;
    // Normalizing folds inner "..", so certs/../ca.pem becomes ca.pem, while a path that leaves
    // the folder keeps ".." in front. Looking at the first component is therefore enough. A path
    // such as certs/ has no file name and is refused.
    const auto relative = fs::path(*name).lexically_normal();
    if (relative.empty() || *relative.begin() == ".." || *relative.begin() == "." ||
        !relative.has_filename()) {
        throw base::ArgumentError(fmt::format("{}: caFile must name a file inside the game folder: \"{}\"",
                                              (game.Root() / "deployment.json").string(), *name));
    }
    // Read before Package changes any output, so a missing file fails early.
    return CaFile{relative, base::ReadFileBytes(game.Root() / relative)};
}

}  // namespace

bool IsValidVersion(std::string_view version) {
    const auto parts = base::Split(version, '.');
    return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
               std::int32_t value = 0;
               // The number must fill the whole part, so "3a" is refused, and 2147483648 fails as
               // out of range. from_chars takes a leading "-" itself, hence the sign test below.
               // Leading zeros pass.
               const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
               return !part.empty() && error == std::errc() && end == part.data() + part.size() &&
                      part[0] != '-' && part[0] != '+';
           });
}

void Package(const fs::path& gamePath, const fs::path& out) {
    const GameFolder game(gamePath);
    const auto caFile = ReadCaFile(game);
    // The paths below OUT that this command replaces. The caFile joins them because the deployment
    // chooses its place, which might fall in a source folder.
    std::vector<fs::path> written = {"Bundle", "Builtin", "deployment.json", "GameConfig.xml"};
    if (caFile) written.push_back(caFile->relative);
    CheckOutputApart(game, out, written);
    std::vector<ContentFile> shipped;
    for (auto& file : PackBundles(game)) {
        // A companion carries the same flag as its bundle, so both are left out here, and so out
        // of the manifest too.
        if (!file.onDemand) shipped.push_back(std::move(file));
    }

    // These folders are removed whole, so that bundles and assets the game no longer has
    // disappear. The other outputs are single files and are simply overwritten.
    fs::remove_all(out / "Bundle");
    fs::remove_all(out / "Builtin");
    Write(out / "deployment.json", game.DeploymentBytes());
    if (caFile) Write(out / caFile->relative, caFile->bytes);
    Write(out / "GameConfig.xml", base::AsBytes(ManifestText(shipped)));
    for (const auto& file : shipped) Write(out / "Bundle" / file.name, file.bytes);
    CopyBuiltin(game, "Scenes", out);
    CopyBuiltin(game, "Resources", out);
    base::log::Info("packaged {} bundles of {} into {}", shipped.size(), gamePath.string(), out.string());
}

void Publish(const fs::path& gamePath, const fs::path& out, const PublishOptions& options) {
    // Checked before anything else, because the version becomes the name of a folder that is
    // removed and written again.
    if (!IsValidVersion(options.version)) {
        throw base::ArgumentError(
            fmt::format("--version must be four decimal integers joined by \".\": {}", options.version));
    }
    if (!(options.host.starts_with("https://") || options.host.starts_with("http://")) ||
        !options.host.ends_with("/")) {
        throw base::ArgumentError(
            fmt::format("--host must be an http(s) address ending in \"/\": {}", options.host));
    }
    const GameFolder game(gamePath);
    const auto versionFile = fmt::format("VersionConfig_GP{}.json", game.Deployment().forceVersion);
    CheckOutputApart(game, out, {fs::path("Android") / options.version, versionFile});
    // Unlike Package, this keeps on-demand bundles and their companions, and the manifest lists
    // them.
    const auto files = PackBundles(game);

    const auto root = out / "Android" / options.version;
    // Only the folder of this version is replaced; other published versions stay.
    fs::remove_all(root);
    Write(root / "GameConfig.xml", base::AsBytes(ManifestText(files)));
    for (const auto& file : files) Write(root / file.name, file.bytes);
    const base::Json version = {
        {"Version", options.version}, {"ForceUpdate", options.forceUpdate}, {"Host", options.host}};
    // Written last, when the files of the version it names are in place.
    Write(out / versionFile, base::AsBytes(version.dump(2) + "\n"));
    base::log::Info("published version {} of {} into {}", options.version, gamePath.string(), out.string());
}

}  // namespace pack
