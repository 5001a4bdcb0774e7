#pragma once

#include "engine/content/deployment.h"
#include "engine/device/platform.h"

#include <filesystem>

namespace player {

/// Where a run finds its content, and the deployment it runs with.
struct AppLayout {
    engine::AppPaths paths;
    engine::Deployment deployment;
    std::filesystem::path deploymentFile;
};

/// Lays out a run of `content` with `data` as the app's data folder (made when missing).
///
/// `content` is either a package written by `reelhost-pack package` (Builtin/, Bundle/,
/// deployment.json), or a game folder (bundles.json and Assets/), which runs as the editor would:
/// the app's data and built-in content are GAME/Assets, the streaming folder is
/// GAME/Assets/StreamingAssets. Throws IoError when `content` is missing, whatever LoadDeployment
/// throws, and FormatError naming deployment.json when the folder the resource mode reads is not
/// there: a game folder in a mode other than Editor, a package in Editor mode without design mode,
/// Local mode without the local build folder, design mode without GAME/Assets/StreamingAssets/Bundle.
AppLayout LayOut(const std::filesystem::path& content, const std::filesystem::path& data);

}  // namespace player
