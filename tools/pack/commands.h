#pragma once

#include <filesystem>
#include <string>

namespace pack {

/// Writes an app package: deployment.json, GameConfig.xml, Bundle/<name> for every bundle that is
/// not on demand, the built-in content under Builtin/Scenes/ and Builtin/Resources/, and the
/// deployment's caFile when it is a relative path, at that path. Our own parts of `out` are
/// replaced; anything else there is left alone. Throws ArgumentError for a relative caFile that
/// leaves the game folder.
void Package(const std::filesystem::path& game, const std::filesystem::path& out);

struct PublishOptions {
    std::string version;  // four decimal integers joined by "."
    std::string host;     // content root address, ending in "/"
    bool forceUpdate = false;
};

/// Writes a content server tree: VersionConfig_GP<forceVersion>.json and Android/<version>/ with
/// GameConfig.xml and every bundle and companion, flat. Throws ArgumentError naming the option for
/// a bad version or host.
void Publish(const std::filesystem::path& game, const std::filesystem::path& out,
             const PublishOptions& options);

/// Whether `version` is four decimal integers, each fitting 32 bits, joined by ".".
bool IsValidVersion(std::string_view version);

}  // namespace pack
