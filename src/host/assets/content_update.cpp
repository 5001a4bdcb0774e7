// The content update: brings the device's ordinary content files to the server's version before the
// scripts start. Files download one at a time into a file beside their place; the MD5 worker checks
// each and only a file that passed is renamed into place, and then recorded in the local manifest.
// So a start after a crash finds every recorded file whole and current, and fetches only the rest.
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/device/preferences.h"
#include "host/assets/asset_manager.h"
#include "host/assets/check_file_md5_manager.h"
#include "host/assets/content_manifest.h"
#include "host/assets/download_queue.h"
#include "host/assets/file_download.h"
#include "host/assets/manifest_document.h"
#include "host/assets/update_popups.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/time_utils.h"
#include "host/platform/platform_manager.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>

namespace host {

namespace fs = std::filesystem;
using engine::WebResult;

namespace {

void RemoveLeftovers() {
    std::error_code error;
    const auto folder = engine::Platform::Current().Paths().persistent;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (!item.is_regular_file(error) || !base::IsAtomicWriteLeftover(item.path())) continue;
        base::log::Info("Removing the leftover of an unfinished write: {}", item.path().filename().string());
        fs::remove(item.path(), error);
    }
}

// The force code goes to disk before each file recorded under it: preferences are otherwise
// saved only when the app ends, and a start after a kill would take the recorded files for an
// older build's content (ForceCode below the build's) and clean them all. The code in memory may
// already be current (the update's end stores it before the last file's record), so what decides
// is whether the preferences have changes not yet on disk.
void RecordForceCode() {
    PlatformManager::SaveForceCode();
    engine::Platform::Current().GetPreferences().SaveIfChanged();
}

std::string SizeList(const std::vector<AssetInfo>& files,
                     const std::function<std::string(const AssetInfo&)>& extra = {}) {
    std::string list;
    for (const auto& file : files) {
        if (!list.empty()) list += "|";
        list += file.Name + "-" + update_popups::KilobyteText(file.FileSize);
        if (extra) list += "-" + extra(file);
    }
    return list;
}

}  // namespace

void AssetManager::DownloadVersionConfigFile(TextCallback onComplete, FailedCallback onFailed) {
    StartRoutine(
        LoadTextCoroutine(ServerVersionConfigFile(), {}, std::move(onComplete), std::move(onFailed)));
}

bool AssetManager::CheckForceVersionUpdate() {
    return PlatformManager::CheckForceUpdateDone();
}

void AssetManager::BeginDownload(const DownloadProgressCallback& onDownloading,
                                 const DoneCallback& onComplete, FailedCallback onFailed) {
    {
        const std::lock_guard lock(Downloads->lock);
        Downloads->NeededDownloadList.clear();
        Downloads->storeFailed = false;
        Downloads->checkFailures.clear();
        Downloads->checksGaveUp = false;
        Downloads->ended = false;
    }
    FixedDownloadList.clear();
    DownloadTimeCostDict.clear();
    RemoveLeftovers();
    if (!CheckLocalStorageConfigFile()) {
        base::log::Info("BeginDownload Status->No LocalStorage Found!Begin New Install!");
        const base::Delegate<void(std::string)> copied = [this, onDownloading,
                                                          onComplete](const std::string& text) {
            try {
                base::WriteFileAtomically(LocalStorageConfigFile(), text);
            } catch (const std::exception& e) {
                FailStore(e.what());
                return;
            }
            ProcessDownload(onDownloading, onComplete);
        };
        LoadWebRequest<std::string>(LocalConfigFile(), copied, std::move(onFailed));
    } else if (CheckForceVersionUpdate()) {
        base::log::Info("BeginDownload Status->Found LocalStorage!Begin Force Clean And Reinstall!");
        LoadConfigFile(LocalConfigFile(), [this, onDownloading, onComplete](const AssetInfoMap& shipped) {
            ForceClean(shipped);
            ProcessDownload(onDownloading, onComplete);
        });
    } else {
        base::log::Info("BeginDownload Status->Found LocalStorage!Begin Update!");
        ProcessDownload(onDownloading, onComplete);
    }
}

void AssetManager::ForceClean(const AssetInfoMap& shipped) {
    try {
        const auto path = LocalStorageConfigFile();
        ManifestDocument document(base::ReadFileText(path), path);
        // On-demand files stay with their elements; every other element goes, with its file.
        std::set<std::string> onDemand;
        for (std::size_t i = document.Count(); i-- > 0;) {
            const auto name = document.Name(i);
            if (!document.IsDlc(i)) {
                std::error_code error;
                if (IsSafeContentName(name)) fs::remove(GetLocalStoragePath(name), error);
                document.Remove(i);
            } else if (!onDemand.insert(name).second) {
                throw base::FormatError(fmt::format("{} is listed twice", name));
            }
        }
        for (const auto& entry : shipped.Entries()) {
            const auto found = onDemand.contains(entry.Name) ? document.Find(entry.Name) : std::nullopt;
            if (!found) {
                document.Append(entry);
            } else if (!HasLocalStorageBundle(entry.Name)) {
                // A downloaded on-demand file keeps the element that describes it: the shipped one
                // would make a stale file pass as current.
                document.Set(*found, entry);
            }
        }
        base::WriteFileAtomically(path, document.Text());
    } catch (const std::exception& e) {
        update_popups::ShowPopup1("Failed", fmt::format("ForceCleanLocalStorage Error! {}", e.what()));
    }
}

void AssetManager::ProcessDownload(const DownloadProgressCallback& onDownloading,
                                   const DoneCallback& onComplete) {
    LoadPersistConfigFile(
        LocalStorageConfigFile(), [this, onDownloading, onComplete](const AssetInfoMap& local) {
            LocalAssetInfos = local;
            LoadConfigFile(ServerConfigFile(), [this, onDownloading, onComplete](const AssetInfoMap& server) {
                ServerAssetInfos = server;
                CompareVersion();
                if (FixedDownloadList.empty()) {
                    onComplete.InvokeIfSet();
                    return;
                }
                std::int64_t total = 0;
                {
                    const std::lock_guard lock(Downloads->lock);
                    total = Downloads->TotalDownloadSize;
                }
                update_popups::SendGameLoadLoading(
                    3,
                    {static_cast<double>(total) / 1000.0, static_cast<std::int32_t>(FixedDownloadList.size()),
                     SizeList(FixedDownloadList)},
                    true);
                DownloadNewAsset(onDownloading, onComplete);
            });
        });
}

void AssetManager::CompareVersion() {
    const std::lock_guard lock(Downloads->lock);
    for (const auto& entry : ServerAssetInfos->Entries()) {
        if (entry.IsDLC) continue;
        const auto* local = LocalAssetInfos ? LocalAssetInfos->Find(entry.Name) : nullptr;
        if (local && local->MD5 == entry.MD5) continue;
        Downloads->NeededDownloadList.push_back(entry);
        FixedDownloadList.push_back(entry);
        Downloads->TotalDownloadSize += entry.FileSize;
    }
    IsUpdateLocalConfigFile = !Downloads->NeededDownloadList.empty();
}

void AssetManager::DownloadNewAsset(DownloadProgressCallback onProgress, DoneCallback onComplete) {
    std::unique_lock lock(Downloads->lock);
    for (;;) {
        if (Downloads->storeFailed) return;  // the restart popup is up
        if (Downloads->checksGaveUp) {
            Downloads->ended = true;
            lock.unlock();
            base::log::Error("DownloadNewAsset gives up: a file kept failing its check");
            FlushCheckedFiles();
            update_popups::ShowErrorNet();
            return;
        }
        if (!Downloads->NeededDownloadList.empty()) break;
        if (Downloads->outstandingChecks == 0) {
            lock.unlock();
            UpdateLocalConfigFile(onComplete);
            return;
        }
        // The last files are still being checked; each check reports and pulses.
        Downloads->pulse.wait(lock);
    }
    auto next = std::move(Downloads->NeededDownloadList.front());
    Downloads->NeededDownloadList.pop_front();
    lock.unlock();
    StartRoutine(DownloadAssetFile(std::move(next), std::move(onProgress), std::move(onComplete)));
}

engine::Routine AssetManager::DownloadAssetFile(AssetInfo entry, DownloadProgressCallback onProgress,
                                                DoneCallback onComplete) {
    const auto url = GetServerAssetPath(entry.Name);
    const auto downloadPath = DownloadPathBeside(GetLocalStoragePath(entry.Name));
    const auto beginTime = TimeUtils::GetCurrentMillSeconds();
    const auto download = std::make_shared<FileDownload>(engine::Runtime::Current().Web(), url, downloadPath);
    const auto report = [&](float fraction) {
        if (!onProgress) return;
        const auto part =
            static_cast<std::int64_t>(std::nearbyint(static_cast<float>(entry.FileSize) * fraction));
        std::int64_t done = 0, total = 0;
        {
            const std::lock_guard lock(Downloads->lock);
            done = Downloads->CurrentDownloadSize + part;
            total = Downloads->TotalDownloadSize;
        }
        onProgress(done, total);
    };
    // Once the update has stopped at a popup, what is still downloading waits for the next start:
    // nothing more moves into place behind the popup, so what it leaves is settled.
    const auto ended = [queue = Downloads] {
        const std::lock_guard lock(queue->lock);
        return queue->ended;
    };
    while (!download->IsDone()) {
        if (ended()) co_return;  // the download goes with its file
        report(download->DownloadProgress());
        if (CheckedFiles) {
            try {
                CheckedFiles->FlushIfDue();
            } catch (const std::exception& e) {
                FailStore(fmt::format("cannot record the checked files: {}", e.what()));
                co_return;
            }
        }
        co_yield engine::NextFrame();
    }
    if (ended()) {
        std::error_code error;
        fs::remove(downloadPath, error);
        co_return;
    }
    const auto result = download->Result();
    if (download->WriteFailed()) {
        FailStore(download->Error());
        co_return;
    }
    if (result == WebResult::Success) {
        report(1.0f);
        StartRoutine(CheckFileMD5OnComplete(downloadPath, entry));
        DownloadTimeCostDict[entry] = TimeUtils::GetCurrentMillSeconds() - beginTime;
        DownloadNewAsset(onProgress, onComplete);
        co_return;
    }
    base::log::Error("LoadBytesCoroutine Error! URL: {},WebResult: {},ErrorMsg: {}", url,
                     static_cast<int>(result), download->Error());
    if (result == WebResult::ConnectionError || result == WebResult::ProtocolError) {
        // The update stops here until the app restarts: what is checked so far stays recorded.
        {
            const std::lock_guard lock(Downloads->lock);
            Downloads->ended = true;
        }
        FlushCheckedFiles();
        update_popups::ShowErrorNet();
        co_return;
    }
    {
        const std::lock_guard lock(Downloads->lock);
        Downloads->NeededDownloadList.push_front(entry);
    }
    DownloadNewAsset(onProgress, onComplete);
}

engine::Routine AssetManager::CheckFileMD5OnComplete(std::string downloadPath, AssetInfo newInfo) {
    const auto queue = Downloads;
    {
        const std::lock_guard lock(queue->lock);
        queue->CurrentDownloadSize += newInfo.FileSize;
        ++queue->outstandingChecks;
    }
    // 1 good and in place, -1 bad, -2 good but it could not be moved into place.
    const auto verdict = std::make_shared<std::atomic<int>>(0);
    const auto finalPath = GetLocalStoragePath(newInfo.Name);
    CheckFileMD5Manager::GetInstance().PushFileInfo(
        downloadPath, newInfo.MD5,
        [queue, verdict, newInfo, downloadPath, finalPath](bool good, const std::string&) {
            // The worker, with the MD5 queue's lock held. The file is in place before the check
            // counts as reported, so the update never completes ahead of its last file.
            int outcome = -1;
            if (good) {
                outcome = MoveIntoPlace(downloadPath, finalPath) ? 1 : -2;
            } else {
                std::error_code error;
                fs::remove(downloadPath, error);
            }
            const std::lock_guard lock(queue->lock);
            if (outcome == -1) {
                queue->CurrentDownloadSize -= newInfo.FileSize;
                base::log::Error("DownloadNewAsset check file md5 error! fileName:{}", newInfo.Name);
                if (++queue->checkFailures[newInfo.Name] < DownloadQueue::MaxCheckFailures)
                    queue->NeededDownloadList.push_front(newInfo);
                else
                    queue->checksGaveUp = true;
            } else if (outcome == -2) {
                queue->storeFailed = true;
            }
            --queue->outstandingChecks;
            verdict->store(outcome, std::memory_order_release);
            queue->pulse.notify_all();
        });
    const engine::Until reported{[verdict] { return verdict->load(std::memory_order_acquire) != 0; }};
    co_yield reported;
    const int outcome = verdict->load(std::memory_order_acquire);
    if (outcome == 1) {
        RecordForceCode();
        RecordCheckedFile(newInfo);
    } else if (outcome == -2) {
        FailStore(fmt::format("cannot move {} into place", finalPath));
    }
}

void AssetManager::RecordCheckedFile(const AssetInfo& entry) {
    try {
        if (!IsSafeContentName(entry.Name))
            throw base::ArgumentError(fmt::format("\"{}\" cannot name a content file", entry.Name));
        if (!CheckedFiles) CheckedFiles = std::make_unique<ManifestRecorder>(LocalStorageConfigFile());
        CheckedFiles->Record(entry);
        bool ended = false;
        {
            const std::lock_guard lock(Downloads->lock);
            ended = Downloads->ended;
        }
        // The file is in place already: held back, its record would wait for a write that no
        // download will make, and a kill meanwhile would leave the old record over the new file.
        if (ended) FlushCheckedFiles();
    } catch (const std::exception& e) {
        FailStore(fmt::format("cannot record {}: {}", entry.Name, e.what()));
    }
}

void AssetManager::FlushCheckedFiles() {
    if (!CheckedFiles) return;
    try {
        CheckedFiles->Flush();
    } catch (const std::exception& e) {
        base::log::Error("AssetManager cannot write the update's records: {}", e.what());
    }
    CheckedFiles.reset();
}

void AssetManager::FailStore(const std::string& message) {
    FlushCheckedFiles();
    {
        const std::lock_guard lock(Downloads->lock);
        Downloads->storeFailed = true;
        Downloads->ended = true;
    }
    base::log::Error("AssetManager content update cannot store a file: {}", message);
    update_popups::ShowPopupRestart("Failed", fmt::format("DownloadNewAsset Error! ErrorMsg: {}", message));
}

void AssetManager::UpdateLocalConfigFile(const DoneCallback& onComplete) {
    if (IsUpdateLocalConfigFile) {
        std::vector<AssetInfo> entries;
        for (const auto& entry : ServerAssetInfos->Entries()) {
            if (!entry.IsDLC) {
                auto ordinary = entry;
                ordinary.IsDLC = false;
                entries.push_back(ordinary);
            } else if (const auto* local = LocalAssetInfos->Find(entry.Name)) {
                entries.push_back(*local);
            }
        }
        try {
            base::WriteFileAtomically(LocalStorageConfigFile(), WriteContentManifest(entries));
        } catch (const std::exception& e) {
            // The records in memory still go to disk: their files are already in place.
            FailStore(e.what());
            return;
        }
    }
    // The whole manifest is written; the records in memory were part of it.
    CheckedFiles.reset();
    if (!onComplete) return;
    std::int64_t total = 0;
    {
        const std::lock_guard lock(Downloads->lock);
        total = Downloads->TotalDownloadSize;
    }
    update_popups::SendGameLoadLoading(
        4,
        {static_cast<double>(total) / 1000.0, static_cast<std::int32_t>(FixedDownloadList.size()),
         SizeList(FixedDownloadList,
                  [this](const AssetInfo& file) {
                      const auto found = DownloadTimeCostDict.find(file);
                      return std::to_string(found == DownloadTimeCostDict.end() ? 0 : found->second);
                  })},
        true);
    onComplete();
}

}  // namespace host
