/*
 * Turns the bundle definitions of a game folder into finished content files, held in memory and
 * not written here. PackBundle maps the files of one bundle to asset paths, refuses two files that
 * map to the same path, and feeds the writer in path order. Only when the bundle has its final
 * bytes is the companion made from them. PackBundles does this for each definition in turn and
 * joins the results.
 */
#include "bundle_packer.h"

#include "base/digest.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "engine/content/bundle_scrambler.h"
#include "engine/content/bundle_writer.h"

#include <fmt/core.h>

#include <map>

namespace pack {

namespace {

// Ends in "/" and is already lower case, because AssetPath puts it straight before the lowered
// path.
constexpr std::string_view ScriptPackRoot = "assets/hotassets/luascriptpack/";

// The companion lists what the bundle holds, so that a download can be checked and shown before
// the bundle itself is opened.
std::string CompanionText(const std::string& name, const base::Bytes& bundle,
                          const std::map<std::string, base::Bytes>& assets) {
    // The map is walked in path order, so the same assets give the same text. Sizes and digests in
    // this list are of the source files' bytes; those of the bundle below are of the finished
    // file.
    base::Json listed = base::Json::array();
    for (const auto& [path, bytes] : assets) {
        listed.push_back({{"path", path}, {"size", bytes.size()}, {"md5", base::Md5Hex(bytes)}});
    }
    const base::Json companion = {
        {"bundle", name}, {"size", bundle.size()}, {"md5", base::Md5Hex(bundle)}, {"assets", listed}};
    return companion.dump(2) + "\n";
}

}  // namespace

std::string AssetPath(const BundleDefinition& bundle, const AssetFile& file) {
    const auto lower = base::ToLowerAscii(file.relative);
    // The test uses the lowered path, so Main.LUA counts as a script. With folder "Lua", the file
    // Lua/UI/Main.lua becomes assets/hotassets/luascriptpack/ui/main.lua.txt in a script bundle
    // and assets/lua/ui/main.lua in another.
    if (bundle.scripts && lower.ends_with(".lua")) {
        return std::string(ScriptPackRoot) + base::ToLowerAscii(file.below) + ".txt";
    }
    return "assets/" + lower;
}

std::vector<ContentFile> PackBundle(const GameFolder& game, const BundleDefinition& bundle) {
    std::map<std::string, base::Bytes> assets;
    std::map<std::string, std::string> sources;
    for (const auto& file : game.FilesBelow(bundle.folder)) {
        auto path = AssetPath(bundle, file);
        // Lowering the case can make two files one asset, such as Icon.png and icon.png. The
        // emplace then keeps the first entry, and both sources can be named. The path is copied
        // here and moved only further down.
        const auto [earlier, added] = sources.emplace(path, file.source.string());
        if (!added) {
            throw base::FormatError(fmt::format("{} and {} both become asset {} in bundle {}",
                                                earlier->second, file.source.string(), path, bundle.name));
        }
        assets.emplace(std::move(path), base::ReadFileBytes(file.source));
    }

    engine::BundleWriter writer;
    for (const auto& [path, bytes] : assets) {
        try {
            writer.Add(path, bytes);
        } catch (const base::ArgumentError& e) {
            // The writer is given only the asset path, so its refusal is thrown again with the
            // source file that the user can find.
            throw base::FormatError(fmt::format("{}: {}", sources.at(path), e.what()));
        }
    }
    auto bytes = writer.Finish();
    // Scrambles in place, before the companion and the manifest are made, so that their sizes and
    // digests match the file as delivered.
    if (bundle.scripts) engine::BundleScrambler::Scramble(bytes, game.Deployment().bundleKey, bundle.name);

    std::vector<ContentFile> files;
    if (bundle.onDemand) {
        // Must come before the bytes are moved into the list.
        auto companion = base::ToBytes(CompanionText(bundle.name, bytes, assets));
        files.push_back({bundle.name, std::move(bytes), true});
        files.push_back({bundle.name + ".manifest", std::move(companion), true});
    } else {
        files.push_back({bundle.name, std::move(bytes), false});
    }
    return files;
}

std::vector<ContentFile> PackBundles(const GameFolder& game) {
    std::vector<ContentFile> files;
    for (const auto& bundle : game.Bundles()) {
        for (auto& file : PackBundle(game, bundle)) files.push_back(std::move(file));
    }
    return files;
}

}  // namespace pack
