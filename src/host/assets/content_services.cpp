// Services beside the content update: the start-up bundle list, wiping downloaded content, blanking
// one file's MD5 and the size of a file on the server.
#include "base/files.h"
#include "base/log.h"
#include "host/assets/asset_manager.h"
#include "host/assets/content_manifest.h"
#include "host/assets/manifest_document.h"
#include "host/assets/update_popups.h"
#include "host/foundation/build_manager.h"

#include <fmt/core.h>

#include <filesystem>

namespace host {

namespace fs = std::filesystem;

// In Local mode the names come from the shipped manifest, otherwise from the server manifest held
// in memory. Until that one is loaded the result is empty, with no error. Manifest order is kept.
std::vector<std::string> AssetManager::GetGameConfigInfo() const {
    std::vector<AssetInfo> entries;
    if (BuildManager::ResMode == ResMode::Local) {
        // Only names and flags matter here, so the shipped file is read no more strictly than that.
        try {
            const ManifestDocument shipped(base::ReadFileText(LocalConfigFile()), LocalConfigFile());
            for (std::size_t i = 0; i < shipped.Count(); ++i)
                entries.push_back({.Name = shipped.Name(i), .IsDLC = shipped.IsDlc(i)});
        } catch (const std::exception& e) {
            base::log::Error("GetGameConfigInfo: {}", e.what());
            // Rethrown after logging, so a caller in Local mode must be ready for an exception
            // when the shipped file cannot be read or parsed.
            throw;
        }
    } else if (ServerAssetInfos) {
        entries = ServerAssetInfos->Entries();
    }
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        const auto& name = entry.Name;
        if (entry.IsDLC || name.find(".manifest") != std::string::npos) continue;
        // The marks match anywhere in the name and are case-sensitive: "ui_login_main" is listed,
        // "Login_main" is not, and "login_main.manifest" was already skipped above.
        if (name.find("default_") != std::string::npos || name.find("login_") != std::string::npos ||
            name.find("game_") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// Unlike ForceClean, this removes on-demand files as well, and the local manifest with them.
void AssetManager::ForceCleanLocalStorage() {
    try {
        const auto path = LocalStorageConfigFile();
        const ManifestDocument local(base::ReadFileText(path), path);
        for (std::size_t i = 0; i < local.Count(); ++i) {
            // A name that does not stay inside the persistent folder deletes nothing.
            const auto name = local.Name(i);
            // A file that is already gone is no error, but a failed delete throws and ends the
            // loop.
            if (IsSafeContentName(name)) fs::remove(GetLocalStoragePath(name));
        }
        // Last, because the manifest is the list of what to delete: if a delete above throws, it
        // survives and a later call can go through the names again.
        fs::remove(path);
    } catch (const std::exception& e) {
        update_popups::ShowPopup1("Failed", fmt::format("ForceCleanLocalStorage Error! {}", e.what()));
        base::log::Error("AssetManager ForceCleanLocalStorage Exception: {}", e.what());
    }
}

// Size, CRC and flag are taken from the server's entry, not from the local record, so nothing
// changes before the server manifest is loaded.
void AssetManager::ResetLocalDlcMD5(const std::string& bundleName) {
    const auto* entry = ServerAssetInfos ? ServerAssetInfos->Find(bundleName) : nullptr;
    if (!entry) {
        base::log::Error("AssetManager ResetLocalDlcMD5 not contains BundleName: {}, ServerAssetInfo: {}",
                         bundleName, ServerAssetInfos ? ServerAssetInfos->ToString() : std::string());
        return;
    }
    // A negative size becomes 0 before the cast; -1 would otherwise turn into
    // 18446744073709551615.
    UpdateLocalDlcFileConfig(bundleName, static_cast<std::uint64_t>(std::max(entry->FileSize, 0)),
                             entry->CRC32, "", entry->IsDLC ? "True" : "False");
}

// 0 can mean an unknown name, a server manifest not yet loaded, or a listed size of 0.
std::int64_t AssetManager::GetAssetBundleSize(const std::string& bundName) const {
    const auto* entry = ServerAssetInfos ? ServerAssetInfos->Find(bundName) : nullptr;
    return entry ? entry->FileSize : 0;
}

}  // namespace host
