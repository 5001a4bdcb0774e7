// On-demand bundles: fetched only when the scripts ask, each with its ".manifest" companion first.
// A file downloads beside its place and is renamed into place only once its MD5 matched the
// server manifest, so a bad, unlisted or interrupted download leaves nothing behind.
#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/app/runtime.h"
#include "engine/web/web_request.h"
#include "host/assets/asset_manager.h"
#include "host/assets/check_file_md5_manager.h"
#include "host/assets/content_manifest.h"
#include "host/assets/file_download.h"
#include "host/assets/manifest_document.h"
#include "host/assets/update_popups.h"
#include "host/foundation/main_thread_dispatcher.h"

#include <fmt/core.h>

#include <atomic>
#include <charconv>
#include <filesystem>

namespace host {

namespace fs = std::filesystem;
using engine::WebResult;

namespace {

// A "Content-Length" that is no decimal number counts as missing.
std::uint64_t ContentLength(const engine::WebRequest& request) {
    const auto header = request.ResponseHeader("Content-Length");
    if (!header) return 0;
    const auto text = base::TrimWhiteSpace(*header);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Stops a routine when the routine holding this ends or is stopped.
struct StopWithMe {
    AssetManager* manager;
    engine::RoutineHandle routine;
    ~StopWithMe() {
        if (routine.IsRunning()) manager->StopRoutine(routine);
    }
};

// The failure of a file that arrived but could not be stored (a full disk): not retried.
constexpr std::string_view CannotStore = "DownloadDlcAsyncByPath cannot store";

std::uint64_t NextDownloadId() {
    static std::uint64_t id = 0;
    return ++id;
}

}  // namespace

void AssetManager::DownloadDlc(const std::string& dlcBundleName, DownloadProgressCallback onProgress,
                               DoneCallback onComplete, FailedCallback onFailed) {
    StopDownloadDlc(dlcBundleName);
    const auto id = NextDownloadId();
    const auto routine = StartRoutine(DownloadDlcAsync(dlcBundleName, std::move(onProgress),
                                                       std::move(onComplete), std::move(onFailed), id));
    // A routine that ended at once (a refused name) or handed over to a retry is not registered.
    if (routine.IsRunning() && !dlcDownloadDict.contains(dlcBundleName))
        dlcDownloadDict[dlcBundleName] = {routine, id};
}

bool AssetManager::IsDownloadingDlc(const std::string& dlcBundleName) const {
    return dlcDownloadDict.contains(dlcBundleName);
}

void AssetManager::StopDownloadDlc(const std::string& dlcBundleName) {
    const auto found = dlcDownloadDict.find(dlcBundleName);
    if (found == dlcDownloadDict.end()) return;
    const auto routine = found->second.routine;
    dlcDownloadDict.erase(found);
    StopRoutine(routine);
}

void AssetManager::StopAllDlcDownloadCor() {
    const auto running = std::exchange(dlcDownloadDict, {});
    for (const auto& [name, download] : running) StopRoutine(download.routine);
}

engine::Routine AssetManager::DownloadDlcAsync(std::string dlcBundleName, DownloadProgressCallback onProgress,
                                               DoneCallback onComplete, FailedCallback onFailed,
                                               std::uint64_t id) {
    const auto unregister = [this, &dlcBundleName, id] {
        const auto found = dlcDownloadDict.find(dlcBundleName);
        if (found != dlcDownloadDict.end() && found->second.id == id) dlcDownloadDict.erase(found);
    };
    if (!IsSafeContentName(dlcBundleName)) {
        unregister();
        onFailed.InvokeIfSet(-2, "DownloadDlcAsync Fail");
        co_return;
    }
    const auto companion = fmt::format("{0}.manifest", dlcBundleName);
    const auto state = std::make_shared<std::int32_t>(0);
    const auto storeFailure = std::make_shared<std::string>();
    const DoneCallback companionDone = [state] { *state = 1; };
    const FailedCallback companionFailed = [state, storeFailure](std::int32_t code,
                                                                 const std::string& message) {
        *state = code;
        if (message.starts_with(CannotStore)) *storeFailure = message;
        base::log::Info("DownloadDlcAsync Fail, Error Code {}", code);
    };
    {
        const StopWithMe fetch{
            this, StartRoutine(DownloadDlcAsyncByPath(companion, GetServerAssetPath(companion),
                                                      GetLocalStoragePath(companion), {}, companionDone,
                                                      companionFailed))};
        const engine::RoutineHandle waitFetch = fetch.routine;
        co_yield waitFetch;
    }
    if (*state == -2) {
        unregister();
        onFailed.InvokeIfSet(-2, "DownloadDlcAsync Fail");
        co_return;
    }
    if (!storeFailure->empty()) {
        // Retrying cannot help a full disk; the caller hears of it.
        unregister();
        onFailed.InvokeIfSet(*state, *storeFailure);
        co_return;
    }
    if (*state != 1) {
        base::log::Info("DownloadDlcAsync Fail, Other Condition ");
        DownloadDlc(dlcBundleName, onProgress, onComplete, onFailed);
        co_return;
    }
    {
        const StopWithMe fetch{
            this, StartRoutine(DownloadDlcAsyncByPath(dlcBundleName, GetServerAssetPath(dlcBundleName),
                                                      GetLocalStoragePath(dlcBundleName), onProgress,
                                                      onComplete, onFailed))};
        const engine::RoutineHandle waitFetch = fetch.routine;
        co_yield waitFetch;
    }
    unregister();
}

engine::Routine AssetManager::DownloadDlcAsyncByPath(std::string bundleName, std::string serverUrl,
                                                     std::string savePath,
                                                     DownloadProgressCallback onProgress,
                                                     DoneCallback onComplete, FailedCallback onFailed) {
    const auto fail = [&](std::int32_t code, const std::string& message, const std::string& remoteLine) {
        onFailed.InvokeIfSet(code, message);
        if (!remoteLine.empty())
            update_popups::SendClientDebugLogError("DownloadDlcAsyncByPathError", remoteLine);
    };
    if (!IsSafeContentName(bundleName)) {
        const auto message = fmt::format("DownloadDlcAsyncByPath refuses the name: {}", bundleName);
        base::log::Error("{}", message);
        fail(-2, message, "");
        co_return;
    }
    const auto head = std::make_shared<engine::WebRequest>(engine::Runtime::Current().Web(), serverUrl,
                                                           engine::WebMethod::Head);
    head->Send();
    const engine::Until headDone{[head] { return head->IsDone(); }};
    co_yield headDone;
    if (head->Result() != WebResult::Success) {
        const auto result = static_cast<std::int32_t>(head->Result());
        fail(result, head->Error(),
             fmt::format("DownloadDlcAsyncByPath head error bundleName: {}, WebResult: {}, ErrorMsg: {}",
                         bundleName, result, head->Error()));
        co_return;
    }
    const auto total = ContentLength(*head);
    base::log::Info("DownloadDlcAsyncByPath BundleName: {}, URL: {}, Size: {}", bundleName, serverUrl, total);

    const auto downloadPath = DownloadPathBeside(savePath);
    auto download = std::make_shared<FileDownload>(engine::Runtime::Current().Web(), serverUrl, downloadPath);
    while (!download->IsDone()) {
        if (onProgress) {
            const float done = download->DownloadProgress() * static_cast<float>(total);
            onProgress(static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
        }
        co_yield engine::NextFrame();
    }
    if (download->WriteFailed()) {
        const auto message =
            fmt::format("{} Name: {}, ErrorMsg: {}", CannotStore, bundleName, download->Error());
        fail(static_cast<std::int32_t>(WebResult::DataProcessingError), message, message);
        co_return;
    }
    if (download->Result() != WebResult::Success) {
        const auto result = static_cast<std::int32_t>(download->Result());
        fail(result, download->Error(),
             fmt::format("DownloadDlcAsyncByPath bundle error bundleName: {}, WebResult: {}, ErrorMsg: {}",
                         bundleName, result, download->Error()));
        co_return;
    }
    download.reset();
    const auto* entry = ServerAssetInfos ? ServerAssetInfos->Find(bundleName) : nullptr;
    if (!entry) {
        std::error_code error;
        fs::remove(downloadPath, error);
        const auto message =
            fmt::format("DownloadDlcAsyncByPath ServerAssetInfos not contains Name: {}", bundleName);
        base::log::Error("{}", message);
        fail(-2, message, "");
        co_return;
    }
    const auto serverEntry = *entry;
    // 1 good and in place, -1 bad, -2 good but it could not be moved into place.
    const auto verdict = std::make_shared<std::atomic<int>>(0);
    CheckFileMD5Manager::GetInstance().PushFileInfo(
        downloadPath, serverEntry.MD5, [verdict, downloadPath, savePath](bool good, const std::string&) {
            int outcome = -1;
            if (good) {
                outcome = MoveIntoPlace(downloadPath, savePath) ? 1 : -2;
            } else {
                std::error_code error;
                fs::remove(downloadPath, error);
            }
            verdict->store(outcome, std::memory_order_release);
        });
    const engine::Until reported{[verdict] { return verdict->load(std::memory_order_acquire) != 0; }};
    co_yield reported;
    const int outcome = verdict->load(std::memory_order_acquire);
    if (outcome == 1) {
        UpdateLocalDlcFileConfig(bundleName, total, serverEntry.CRC32, serverEntry.MD5, "True");
        onComplete.InvokeIfSet();
    } else if (outcome == -1) {
        const auto message = fmt::format("DownloadDlcAsyncByPath check md5 error! Name: {}", bundleName);
        fail(-1, message, message);
    } else {
        const auto message = fmt::format("{} Name: {}", CannotStore, bundleName);
        fail(static_cast<std::int32_t>(WebResult::DataProcessingError), message, message);
    }
}

bool AssetManager::CheckDlcFirstTime(const std::string& dlcBundleName) const {
    try {
        // Only the names matter here: an odd element elsewhere in the file does not hide this one.
        const auto path = LocalStorageConfigFile();
        return !ManifestDocument(base::ReadFileText(path), path).Find(dlcBundleName);
    } catch (const std::exception& e) {
        base::log::Error("AssetManager CheckDlcFirstTime Error, BundleName: {}, Exception: {}", dlcBundleName,
                         e.what());
        return true;
    }
}

bool AssetManager::CheckDlcEnabled(const std::string& dlcBundleName) const {
    try {
        // Every element of the name is tried, in document order, until one is current.
        const auto path = LocalStorageConfigFile();
        const ManifestDocument local(base::ReadFileText(path), path);
        const auto* server = ServerAssetInfos ? ServerAssetInfos->Find(dlcBundleName) : nullptr;
        for (std::size_t i = 0; i < local.Count(); ++i) {
            if (local.Name(i) != dlcBundleName) continue;
            if (!server) throw base::Error("the server manifest does not list it");
            if (local.Attribute(i, "MD5") == server->MD5) return true;
        }
        return false;
    } catch (const std::exception& e) {
        base::log::Error("AssetManager CheckDlcEnabled Error, BundleName: {}, Exception: {}", dlcBundleName,
                         e.what());
        return false;
    }
}

void AssetManager::GetAssetInfoAsync(const std::string& bundleName, const AssetInfoCallback& callBack) const {
    const auto* entry = ServerAssetInfos ? ServerAssetInfos->Find(bundleName) : nullptr;
    if (!entry) {
        callBack.InvokeIfSet(-1, 0, "", "");
        return;
    }
    const auto path = GetLocalStoragePath(bundleName);
    std::error_code error;
    const auto length = fs::file_size(path, error);
    if (error || !fs::is_regular_file(path, error)) {
        callBack.InvokeIfSet(-2, 0, entry->MD5, "");
        return;
    }
    const auto serverMd5 = entry->MD5;
    CheckFileMD5Manager::GetInstance().PushFileInfo(
        path, serverMd5, [callBack, length, serverMd5](bool, const std::string& digest) {
            VelloMainThreadDispatcher::Enqueue([callBack, length, serverMd5, digest] {
                callBack.InvokeIfSet(1, static_cast<std::int64_t>(length), serverMd5, digest);
            });
        });
}

}  // namespace host
