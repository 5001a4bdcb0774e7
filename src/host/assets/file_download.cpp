#include "host/assets/file_download.h"

#include "base/file_writer.h"
#include "base/log.h"
#include "engine/web/curl_transfer.h"
#include "engine/web/transfer_outcome.h"
#include "engine/web/web_service.h"

#include <curl/curl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <optional>

namespace host {

namespace {

struct Sink {
    base::FileWriter* file = nullptr;
    std::string writeError;  // why the body could not be stored; empty while it could
    std::atomic<bool>* cancelled = nullptr;
    std::atomic<std::int64_t>* downloaded = nullptr;
    std::atomic<std::int64_t>* total = nullptr;
};

size_t OnBody(char* buffer, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const size_t length = size * count;
    // No exception may cross the transport's C code.
    try {
        sink.file->Write(base::ByteView(reinterpret_cast<const std::uint8_t*>(buffer), length));
    } catch (const std::exception& e) {
        sink.writeError = e.what();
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
        Run(std::move(url), settings);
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

void FileDownload::Run(std::string url, const engine::detail::TransportSettings& settings) {
    std::optional<base::FileWriter> file;
    Sink sink{nullptr, {}, &cancelled, &downloaded, &total};
    const auto finish = [&](engine::WebResult endResult, std::string endError) {
        file.reset();
        if (endResult != engine::WebResult::Success) ::unlink(path.c_str());
        result = endResult;
        error = std::move(endError);
        done.store(true, std::memory_order_release);
    };
    const auto failWrite = [&](std::string why) {
        writeFailed = true;
        finish(engine::WebResult::DataProcessingError, std::move(why));
    };
    try {
        file.emplace(path);
    } catch (const std::exception& e) {
        return failWrite(e.what());
    }
    sink.file = &*file;
    try {
        engine::detail::RequestSetup setup;
        setup.url = std::move(url);
        engine::detail::Reception reception;
        engine::detail::Progress progress;
        engine::detail::CurlTransfer transfer(setup, settings, reception, progress);
        auto* easy = static_cast<CURL*>(transfer.Handle());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
        const CURLcode code = curl_easy_perform(easy);
        if (!sink.writeError.empty()) return failWrite(sink.writeError);
        const auto verdict = engine::detail::JudgeTransfer(transfer.Report(static_cast<int>(code)));
        if (verdict.result != engine::WebResult::Success) return finish(verdict.result, verdict.error);
    } catch (const std::exception& e) {
        return finish(engine::WebResult::ConnectionError, e.what());
    }
    // On disk before anyone checks it or renames it into place.
    try {
        file->Flush();
        file->Close();
    } catch (const std::exception& e) {
        return failWrite(e.what());
    }
    finish(engine::WebResult::Success, "");
}

std::string DownloadPathBeside(const std::string& finalPath) {
    static std::atomic<unsigned> counter{0};
    return finalPath + fmt::format(".partial-dl-{}-{}", ::getpid(), counter++);
}

bool MoveIntoPlace(const std::string& downloadPath, const std::string& finalPath) {
    try {
        // The rename reaches the disk before the file is recorded in the manifest.
        base::RenameDurably(downloadPath, finalPath);
        return true;
    } catch (const std::exception& e) {
        base::log::Error("Cannot move {} into place: {}", finalPath, e.what());
        ::unlink(downloadPath.c_str());
        return false;
    }
}

}  // namespace host
