#pragma once

#include "base/bytes.h"
#include "game_folder.h"

#include <optional>
#include <string>
#include <vector>

namespace pack {

/// A content file ready to be written: a bundle or an on-demand bundle's companion.
struct ContentFile {
    std::string name;
    base::Bytes bytes;
    bool onDemand = false;
};

/// Where a script is looked up in the script bundle: Lua files under their script-pack path
/// (assets/hotassets/luascriptpack/<path below the bundle folder>.lua.txt), everything else under
/// "assets/" and its path below Assets/, all lower case.
std::string AssetPath(const BundleDefinition& bundle, const AssetFile& file);

/// Packs one bundle: the bundle file (scrambled with the deployment's key for a script bundle) and,
/// for an on-demand bundle, its "<name>.manifest" companion. Throws an Error naming the file at fault.
std::vector<ContentFile> PackBundle(const GameFolder& game, const BundleDefinition& bundle);

/// Every bundle of the game, in name order, each followed by its companion.
std::vector<ContentFile> PackBundles(const GameFolder& game);

}  // namespace pack
