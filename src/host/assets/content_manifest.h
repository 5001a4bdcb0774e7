#pragma once

#include "host/assets/asset_info.h"

#include <string>
#include <string_view>

namespace host {

/// The file name of every copy of the content manifest.
inline constexpr std::string_view ManifestFileName = "GameConfig.xml";

/// Whether a manifest or on-demand name may become a file in the persistent folder: not empty,
/// not "." or "..", no separator or NUL, not absolute, not the manifest's own name, and not the
/// mark of an unfinished write. Every name the content update or an on-demand download turns
/// into a path passes this first, so nothing outside that folder is written or deleted.
bool IsSafeContentName(std::string_view name);

/// Reads GameConfig.xml text. Throws FormatError naming `source` for bad XML, a value that does
/// not parse, a name met twice or a name that IsSafeContentName refuses.
AssetInfoMap ParseContentManifest(std::string_view text, std::string_view source);

/// GameConfig.xml text listing the entries in order.
std::string WriteContentManifest(const std::vector<AssetInfo>& entries);

}  // namespace host
