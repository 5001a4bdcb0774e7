#pragma once

#include "engine/web/request_setup.h"
#include "engine/web/web_types.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace engine {
class WebService;
}

namespace host {

/// One GET streamed into a file, on a thread of its own, so that a download costs the same
/// memory whatever the file's size. It uses the engine web client's transport rules (TLS checks,
/// redirects within http and https, file URLs for plain paths) with that client's current stall
/// limit and extra trust roots, and sorts its end into the same web results.
///
/// The file is flushed to disk before the download counts as done; any end but success removes
/// it. A body that cannot be stored (a full disk) is not a web failure: WriteFailed() tells it.
class FileDownload {
public:
    /// Starts at once; `path` is created or truncated. Takes `web`'s transport settings as they
    /// are now; the download does not keep `web`.
    FileDownload(const engine::WebService& web, std::string url, std::filesystem::path path);
    /// Cancels a transfer still running and waits for its thread; an unfinished file is removed.
    ~FileDownload();
    FileDownload(const FileDownload&) = delete;
    FileDownload& operator=(const FileDownload&) = delete;

    bool IsDone() const { return done.load(std::memory_order_acquire); }
    /// 0..1 from the content length when known, else 0; 1 once done.
    float DownloadProgress() const;

    // Meaningful once IsDone().
    engine::WebResult Result() const { return result; }
    const std::string& Error() const { return error; }
    bool WriteFailed() const { return writeFailed; }

private:
    void Run(std::string url, const engine::detail::TransportSettings& settings);

    const std::filesystem::path path;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::atomic<std::int64_t> downloaded{0};
    std::atomic<std::int64_t> total{0};
    engine::WebResult result = engine::WebResult::InProgress;
    std::string error;
    bool writeFailed = false;
    std::thread thread;
};

/// A fresh path beside `finalPath` for a download, carrying the mark of an unfinished write, so
/// that a start after a crash removes it as a leftover.
std::string DownloadPathBeside(const std::string& finalPath);

/// Renames a checked download over its place and flushes the folder; false (logged, the download
/// removed) when the file system refuses.
bool MoveIntoPlace(const std::string& downloadPath, const std::string& finalPath);

}  // namespace host
