#include "player/app_layout.h"

#include "base/error.h"

namespace player {

namespace fs = std::filesystem;

namespace {

bool IsGameFolder(const fs::path& folder) {
    return fs::is_regular_file(folder / "bundles.json") && fs::is_directory(folder / "Assets");
}

// Each resource mode reads its content from a folder of its own. A missing one would only show as
// a load retried every frame, so it is named here, with what puts it in place.
void CheckModeContent(const AppLayout& layout, const fs::path& root, bool gameFolder) {
    const auto& deployment = layout.deployment;
    const auto where = layout.deploymentFile.string();
    if (gameFolder && deployment.resMode != "Editor") {
        throw base::FormatError(where + ": resMode is " + deployment.resMode +
                                ", but a game folder runs only in Editor mode; pack it with "
                                "reelhost-pack package to run the others");
    }
    if (!gameFolder && deployment.resMode == "Editor" && !deployment.designMode) {
        throw base::FormatError(where +
                                ": resMode Editor reads the scripts as plain files: run the "
                                "game folder instead of its package");
    }
    const auto folder = [](const fs::path& path) { return path.lexically_normal().string(); };
    if (deployment.resMode == "Local") {
        const auto local = layout.paths.data / "../AssetBundles_Android";
        if (!fs::is_directory(local)) {
            throw base::FormatError(where + ": resMode Local reads the bundles from " + folder(local) +
                                    ", which does not exist: copy the package's Bundle/ there");
        }
    }
    if (gameFolder && deployment.designMode) {
        const auto bundles = layout.paths.streaming / "Bundle";
        if (!fs::is_directory(bundles)) {
            throw base::FormatError(where + ": designMode reads the script bundle from " + folder(bundles) +
                                    ", which does not exist: reelhost-pack package " + folder(root) + " " +
                                    folder(layout.paths.streaming) + " writes it");
        }
    }
}

}  // namespace

AppLayout LayOut(const fs::path& content, const fs::path& data) {
    if (!fs::is_directory(content))
        throw base::IoError(content.string() + ": the package folder does not exist");
    const auto root = fs::absolute(content);
    const bool gameFolder = IsGameFolder(root);
    AppLayout layout{.deploymentFile = content / "deployment.json"};
    layout.deployment = engine::LoadDeployment(layout.deploymentFile);
    if (gameFolder) {
        // The game's Scenes/ and Resources/ sit in Assets/ as a package's sit in Builtin/.
        layout.paths.data = root / "Assets";
        layout.paths.streaming = root / "Assets/StreamingAssets";
        layout.paths.builtin = root / "Assets";
    } else {
        layout.paths.data = root;
        layout.paths.streaming = root;
        layout.paths.builtin = root / "Builtin";
    }
    CheckModeContent(layout, root, gameFolder);

    const auto appData = fs::absolute(data);
    fs::create_directories(appData / "files");
    layout.paths.persistent = appData / "files";
    layout.paths.appData = appData;
    return layout;
}

}  // namespace player
