// The asset manager's readers and entry writer of the content manifest. Every write replaces the
// whole file atomically, so a crash leaves the old manifest or the new one, never a part.
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/web/web_request.h"
#include "host/assets/asset_manager.h"
#include "host/assets/content_manifest.h"
#include "host/assets/update_popups.h"

#include <fmt/core.h>

#include <filesystem>
#include <limits>

namespace host {

namespace fs = std::filesystem;

namespace {

bool ParseFlagText(std::string_view text) {
    const auto trimmed = base::TrimWhiteSpace(text);
    if (base::EqualsIgnoreCaseAscii(trimmed, "true")) return true;
    if (base::EqualsIgnoreCaseAscii(trimmed, "false")) return false;
    throw base::FormatError(fmt::format("\"{}\" is neither True nor False", text));
}

}  // namespace

void AssetManager::LoadPersistConfigFile(const std::string& filePath, const ManifestCallback& onComplete) {
    const auto fail = [&](const std::string& message) {
        update_popups::ShowPopupRestart("Failed",
                                        fmt::format("Error loading persistConfig file! Reason: {}", message));
        base::log::Error("AssetManager LoadPersistConfigFile Error! FilePath: {}, ErrorMsg: {} ", filePath,
                         message);
    };
    AssetInfoMap map;
    try {
        map = ParseContentManifest(base::ReadFileText(filePath), filePath);
    } catch (const std::exception& e) {
        // Only a manifest that cannot be read goes: the next start is then a new install.
        std::error_code error;
        fs::remove(filePath, error);
        fail(e.what());
        return;
    }
    try {
        if (onComplete) onComplete(map);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void AssetManager::LoadConfigFile(const std::string& filePath, const ManifestCallback& onComplete) {
    const auto loaded = [filePath, onComplete](const engine::WebRequest& request) {
        const std::string text(request.Text());
        try {
            const auto map = ParseContentManifest(text, filePath);
            if (onComplete) onComplete(map);
        } catch (const std::exception& e) {
            update_popups::ShowPopupRestart("Failed",
                                            fmt::format("LoadConfigFile Error! ErrorMsg: {}", e.what()));
            update_popups::SendClientDebugLogError(
                "LoadConfigFileError",
                fmt::format("AssetManager LoadConfigFile Error! FilePath: {}, Data: {}, ErrorMsg: {}",
                            filePath, text, e.what()));
        }
    };
    const FailedCallback failed = [filePath](std::int32_t code, std::string message) {
        update_popups::ShowPopupRestart("Failed", fmt::format("LoadConfigFile Error! ErrorMsg: {}", message));
        base::log::Error("AssetManager LoadConfigFile Error! FilePath: {},ErrorCode: {}, ErrorMsg: {}",
                         filePath, code, message);
    };
    StartRoutine(LoadWebRequestCoroutine(filePath, loaded, failed));
}

void AssetManager::UpdateLocalDlcFileConfig(const std::string& fileName, std::uint64_t fileSize,
                                            std::uint32_t crc32, const std::string& md5,
                                            const std::string& isDlc) {
    // A running update's records go first, so that this write neither loses them nor is undone
    // by their next write.
    FlushCheckedFiles();
    try {
        if (!IsSafeContentName(fileName))
            throw base::ArgumentError(fmt::format("\"{}\" cannot name a content file", fileName));
        if (fileSize > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw base::ArgumentError(fmt::format("{} bytes do not fit the manifest", fileSize));
        const AssetInfo entry{fileName, static_cast<std::int32_t>(fileSize), crc32, md5,
                              ParseFlagText(isDlc)};
        const auto path = LocalStorageConfigFile();
        auto entries = ParseContentManifest(base::ReadFileText(path), path).Entries();
        bool found = false;
        for (auto& existing : entries) {
            if (existing.Name != fileName) continue;
            existing = entry;
            found = true;
            break;
        }
        if (!found) entries.push_back(entry);
        base::WriteFileAtomically(path, WriteContentManifest(entries));
    } catch (const std::exception& e) {
        base::log::Error("AssetManager UpdateLocalDlcFileConfig Error! FileName: {}, ErrorMsg: {} ", fileName,
                         e.what());
    }
}

}  // namespace host
