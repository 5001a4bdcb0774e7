#include "host/assets/file_download.h"

#include "engine/web/curl_transfer.h"
#include "engine/web/transfer_outcome.h"
#include "engine/web/web_service.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <unistd.h>

#include "base/log.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

struct Sink {
    std::FILE* file = nullptr;
    int writeErrno = 0;
    std::atomic<bool>* cancelled = nullptr;
    std::atomic<std::int64_t>* downloaded = nullptr;
    std::atomic<std::int64_t>* total = nullptr;
};

size_t OnBody(char* buffer, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t length = size * count;
    if (std::fwrite(buffer, 1, length, sink.file) != length) {
        sink.writeErrno = errno ? errno : EIO;
        return 0;  // the transport ends the transfer
    }
    return length;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadedNow, curl_off_t, curl_off_t) {
    auto& sink = *static_cast<Sink*>(user);
    sink.total->store(downloadTotal, std::memory_order_relaxed);
    sink.downloaded->store(downloadedNow, std::memory_order_relaxed);
    return sink.cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

FileDownload::FileDownload(const engine::WebService& web, std::string url, std::filesystem::path filePath)
    : path(std::move(filePath)) {
    thread = std::thread([this, url = std::move(url), settings = web.Transport()]() mutable {
        Run(std::move(url), std::move(settings));
    });
}

FileDownload::~FileDownload() {
    cancelled = true;
    if (thread.joinable()) thread.join();
}

float FileDownload::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    const auto all = total.load(std::memory_order_relaxed);
    if (all <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(downloaded.load(std::memory_order_relaxed)) /
                              static_cast<double>(all));
}

void FileDownload::Run(std::string url, engine::detail::TransportSettings settings) {
    Sink sink{std::fopen(path.c_str(), "wb"), 0, &cancelled, &downloaded, &total};
    const auto finish = [&](engine::WebResult endResult, std::string endError) {
        if (sink.file) std::fclose(sink.file);
        if (endResult != engine::WebResult::Success) ::unlink(path.c_str());
        result = endResult;
        error = std::move(endError);
        done.store(true, std::memory_order_release);
    };
    const auto failWrite = [&](int code, std::string_view what) {
        writeFailed = true;
        finish(engine::WebResult::DataProcessingError,
               fmt::format("cannot write {}: {} ({})", path.string(), what, std::strerror(code)));
    };
    if (!sink.file) return failWrite(errno, "open");
    try {
        engine::detail::RequestSetup setup;
        setup.url = url;
        engine::detail::Reception reception;
        engine::detail::Progress progress;
        engine::detail::CurlTransfer transfer(setup, settings, reception, progress);
        auto* easy = static_cast<CURL*>(transfer.Handle());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
        const CURLcode code = curl_easy_perform(easy);
        if (sink.writeErrno != 0) return failWrite(sink.writeErrno, "write");
        const auto verdict = engine::detail::JudgeTransfer(transfer.Report(static_cast<int>(code)));
        if (verdict.result != engine::WebResult::Success) return finish(verdict.result, verdict.error);
    } catch (const std::exception& e) {
        return finish(engine::WebResult::ConnectionError, e.what());
    }
    // On disk before anyone checks it or renames it into place.
    if (std::fflush(sink.file) != 0 || ::fsync(::fileno(sink.file)) != 0) return failWrite(errno, "flush");
    if (std::fclose(std::exchange(sink.file, nullptr)) != 0) return failWrite(errno, "close");
    finish(engine::WebResult::Success, "");
}

std::string DownloadPathBeside(const std::string& finalPath) {
    static std::atomic<unsigned> counter{0};
    return finalPath + fmt::format(".partial-dl-{}-{}", ::getpid(), counter++);
}

bool MoveIntoPlace(const std::string& downloadPath, const std::string& finalPath) {
    if (std::rename(downloadPath.c_str(), finalPath.c_str()) != 0) {
        base::log::Error("Cannot move {} into place: {}", finalPath, std::strerror(errno));
        ::unlink(downloadPath.c_str());
        return false;
    }
    // The rename must reach the disk before the file is recorded in the manifest.
    const auto folder = std::filesystem::path(finalPath).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace host
