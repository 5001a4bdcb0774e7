// The asset manager's readers and entry writer of the content manifest. Every write replaces the
// whole file atomically, so a crash leaves the old manifest or the new one, never a part.
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/web/web_request.h"
#include "host/assets/asset_manager.h"
#include "host/assets/content_manifest.h"
#include "host/assets/manifest_document.h"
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

std::string FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

void AssetManager::LoadPersistConfigFile(const std::string& filePath, const ManifestCallback& onComplete) {
    try {
        const auto map = ParseContentManifest(base::ReadFileText(filePath), filePath);
        if (onComplete) onComplete(map);
    } catch (const std::exception& e) {
        // Whatever failed, the next start begins again as a new install from the shipped
        // manifest, which cannot be broken in the way this one may be.
        std::error_code error;
        fs::remove(filePath, error);
        update_popups::ShowPopupRestart(
            "Failed", fmt::format("Error loading persistConfig file! Reason: {}", e.what()));
        base::log::Error("AssetManager LoadPersistConfigFile Error! FilePath: {}, ErrorMsg: {} ", filePath,
                         e.what());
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
        // The flag is checked so that no write makes the manifest unreadable; the others are
        // written as the document holds them, so that a name listed twice changes its first element.
        const auto flag = FlagText(ParseFlagText(isDlc));
        const auto path = LocalStorageConfigFile();
        ManifestDocument document(base::ReadFileText(path), path);
        if (const auto found = document.Find(fileName))
            document.Set(*found, std::to_string(fileSize), std::to_string(crc32), md5, flag);
        else
            document.Append(fileName, std::to_string(fileSize), std::to_string(crc32), md5, flag);
        base::WriteFileAtomically(path, document.Text());
    } catch (const std::exception& e) {
        base::log::Error("AssetManager UpdateLocalDlcFileConfig Error! FileName: {}, ErrorMsg: {} ", fileName,
                         e.what());
    }
}

}  // namespace host
