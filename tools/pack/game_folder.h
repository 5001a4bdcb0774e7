#pragma once

#include "base/bytes.h"
#include "engine/content/deployment.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

/// One member of bundles.json: the bundle `name` holds every file below Assets/<folder>.
struct BundleDefinition {
    std::string name;
    std::string folder;     // relative to Assets/, with "/" between parts
    bool scripts = false;   // Lua scripts go under their script-pack paths; the file is scrambled
    bool onDemand = false;  // downloaded when asked for; never shipped in the package
};

/// A file below Assets/.
struct AssetFile {
    std::filesystem::path source;
    std::string relative;  // from Assets/, with "/" between parts, case as on disk
    std::string below;     // from the folder that was listed, likewise
};

/// A game folder: deployment.json, bundles.json and Assets/. Everything is checked when it is
/// opened; failures are Errors whose message names the file or folder at fault.
class GameFolder {
public:
    explicit GameFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path Assets() const { return root / "Assets"; }
    const engine::Deployment& Deployment() const { return deployment; }
    /// deployment.json as it is on disk, for copying into the package unchanged.
    const base::Bytes& DeploymentBytes() const { return deploymentBytes; }
    /// In name order.
    const std::vector<BundleDefinition>& Bundles() const { return bundles; }

    /// Every regular file below Assets/<folder>, in path order; none when the folder is absent.
    std::vector<AssetFile> FilesBelow(std::string_view folder) const;

private:
    std::filesystem::path root;
    base::Bytes deploymentBytes;
    engine::Deployment deployment;
    std::vector<BundleDefinition> bundles;
};

}  // namespace pack
