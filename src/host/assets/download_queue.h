#pragma once

#include "host/assets/asset_info.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace host {

/// What the content update shares with the MD5 worker, under the download lock. The worker's
/// callbacks hold it through a shared pointer, so a check that reports after the asset manager is
/// gone touches nothing freed. Lock order: the MD5 queue's lock, then this one.
struct DownloadQueue {
    std::mutex lock;
    /// Pulsed by every check that reports.
    std::condition_variable pulse;

    std::deque<AssetInfo> NeededDownloadList;
    /// Bytes of every queued file.
    std::int64_t TotalDownloadSize = 0;
    /// Bytes of the files downloaded and not failed their check.
    std::int64_t CurrentDownloadSize = 0;
    /// Checks queued that have not reported.
    int outstandingChecks = 0;
    /// A file could not be stored: the update has ended in the restart popup.
    bool storeFailed = false;

    /// A file whose body fails its check this often in one update is not asked for again: a
    /// server that keeps sending a wrong body would otherwise be asked for it forever.
    static constexpr int MaxCheckFailures = 3;
    std::map<std::string, int> checkFailures;
    /// A file failed its check MaxCheckFailures times: the update stops at the network popup.
    bool checksGaveUp = false;
    /// The update has ended at a popup. No download is left to write the records of the checks
    /// still out, so each of those goes to disk as it comes.
    bool ended = false;
};

}  // namespace host
