#include "engine/web/service_core.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/web/transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::detail {

namespace {

constexpr const char* AbortedError = "aborted";

void InitializeTransportOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw base::Error("web transport did not start");
    });
}

CURL* EasyOf(const Transfer& transfer) {
    return static_cast<CURL*>(transfer.curl->Handle());
}

}  // namespace

struct ServiceCore::State {
    struct Command {
        enum class Kind { Add, Cancel } kind;
        std::shared_ptr<Transfer> transfer;
    };

    // Main thread only.
    TransportSettings settings;
    std::vector<std::shared_ptr<Transfer>> inFlight;  // in the order they were sent
    // A completion that pumps again (waiting on another request) delivers nothing: the outer
    // pass goes on, so completions keep their finishing order.
    bool pumping = false;
    bool closed = false;

    // Shared, under `mutex`. The multi handle itself is the worker's, apart from the wake-up.
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<Command> commands;
    std::vector<std::shared_ptr<Transfer>> finished;  // in finishing order
    bool stopping = false;

    // Worker only (and the main thread once the worker has been joined).
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> running;
    std::thread worker;

    void Post(Command command) {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(command));
        }
        curl_multi_wakeup(multi);
    }

    void Run() {
        std::vector<Command> batch;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                batch.swap(commands);
            }
            for (auto& command : batch) {
                if (command.kind == Command::Kind::Add) {
                    Start(std::move(command.transfer));
                } else if (command.transfer->curl) {  // else it finished before the cancel came
                    Finish(EasyOf(*command.transfer), std::nullopt);
                }
            }
            batch.clear();
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            }
            // Sleeps until a socket is ready, a transport timer is due or the main thread wakes
            // us; the transport shortens the wait to its own next timer, so the limit only bounds
            // an idle worker.
            curl_multi_poll(multi, nullptr, 0, 60'000, nullptr);
        }
    }

    void Start(std::shared_ptr<Transfer> transfer) {
        CURL* easy = EasyOf(*transfer);
        running.emplace(easy, std::move(transfer));
        if (const CURLMcode code = curl_multi_add_handle(multi, easy); code != CURLM_OK) {
            running[easy]->report.errorText = curl_multi_strerror(code);
            Finish(easy, CURLE_FAILED_INIT, false);
        }
    }

    /// Takes a transfer out of the transport and hands it back to the main thread. Without a
    /// code the transfer was cancelled and its report does not matter.
    void Finish(CURL* easy, std::optional<CURLcode> code, bool added = true) {
        auto node = running.extract(easy);
        if (node.empty()) return;
        if (added) curl_multi_remove_handle(multi, easy);
        auto& transfer = node.mapped();
        if (code) {
            auto report = transfer->curl->Report(*code);
            if (report.errorText.empty()) report.errorText = transfer->report.errorText;
            transfer->report = std::move(report);
        }
        transfer->curl.reset();
        std::lock_guard lock(mutex);
        finished.push_back(std::move(transfer));
    }

    static void Deliver(Transfer& transfer) {
        if (transfer.settled) return;
        const TransferVerdict verdict = JudgeTransfer(transfer.report);
        transfer.Settle(verdict.result, verdict.error);
        transfer.timedOut = verdict.timedOut;
        transfer.responseCode = transfer.report.responseCode;
        transfer.data = std::move(transfer.reception.data);
        transfer.responseHeaders = std::move(transfer.reception.headers);
    }
};

ServiceCore::ServiceCore(TransportSettings settings) : state(std::make_unique<State>()) {
    InitializeTransportOnce();
    state->settings = std::move(settings);
    state->multi = curl_multi_init();
    if (!state->multi) throw base::Error("could not create the web transport");
    state->worker = std::thread([s = state.get()] { s->Run(); });
}

ServiceCore::~ServiceCore() {
    Shutdown();
}

void ServiceCore::SetExtraRoots(std::shared_ptr<const TrustRoots> roots) {
    state->settings.extraRoots = std::move(roots);
}

void ServiceCore::SetStallSeconds(long seconds) {
    if (seconds < 1) throw base::ArgumentError("the stall limit is at least one second");
    state->settings.stallSeconds = seconds;
}

const TransportSettings& ServiceCore::Settings() const {
    return state->settings;
}

void ServiceCore::Submit(const std::shared_ptr<Transfer>& transfer) {
    if (state->closed) {
        transfer->Settle(WebResult::ConnectionError, "the web service has shut down");
        return;
    }
    transfer->curl = std::make_unique<CurlTransfer>(transfer->setup, state->settings, transfer->reception,
                                                    transfer->progress);
    state->inFlight.push_back(transfer);
    state->Post({State::Command::Kind::Add, transfer});
}

void ServiceCore::Cancel(const std::shared_ptr<Transfer>& transfer) {
    if (transfer->settled) return;
    transfer->Settle(WebResult::ConnectionError, AbortedError);
    transfer->aborted = true;
    if (!state->closed) state->Post({State::Command::Kind::Cancel, transfer});
}

void ServiceCore::Pump() {
    if (state->pumping || state->closed) return;
    state->pumping = true;
    std::vector<std::shared_ptr<Transfer>> done;
    {
        std::lock_guard lock(state->mutex);
        done.swap(state->finished);
    }
    for (const auto& transfer : done) {
        auto& inFlight = state->inFlight;
        inFlight.erase(std::find(inFlight.begin(), inFlight.end(), transfer));
        State::Deliver(*transfer);
        // Moved out first: the callback may destroy the request, or send it again.
        const auto completion = std::move(transfer->completion);
        transfer->completion = nullptr;
        try {
            completion.InvokeIfSet();
        } catch (const std::exception& e) {
            base::log::Error("web request {}: completion failed: {}", transfer->setup.url, e.what());
        }
    }
    state->pumping = false;
}

void ServiceCore::AbortAll() {
    // Copied: nothing leaves the list before the next Pump, but keep the loop independent of that.
    const auto inFlight = state->inFlight;
    for (const auto& transfer : inFlight) Cancel(transfer);
}

void ServiceCore::Shutdown() {
    if (state->closed) return;
    state->closed = true;
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    curl_multi_wakeup(state->multi);
    state->worker.join();
    // The worker is gone: what it left behind is ours to close. No completion runs any more; the
    // objects the callbacks would reach are being torn down too.
    for (auto& [easy, transfer] : state->running) {
        curl_multi_remove_handle(state->multi, easy);
        transfer->curl.reset();
    }
    state->running.clear();
    for (auto& command : state->commands) {
        if (command.transfer->curl) command.transfer->curl.reset();
    }
    state->commands.clear();
    state->finished.clear();
    for (const auto& transfer : state->inFlight) {
        if (!transfer->settled) transfer->aborted = true;
        transfer->Settle(WebResult::ConnectionError, AbortedError);
        transfer->completion = nullptr;
    }
    state->inFlight.clear();
    curl_multi_cleanup(state->multi);
    state->multi = nullptr;
}

std::size_t ServiceCore::InFlightCount() const {
    return state->inFlight.size();
}

}  // namespace engine::detail
