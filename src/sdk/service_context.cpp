#include "sdk/service_context.h"

#include "base/bytes.h"
#include "base/digest.h"
#include "base/error.h"
#include "base/log.h"

#include <fmt/core.h>
#include <pthread.h>

#include <algorithm>
#include <cstdio>

namespace sdk {
namespace {

ServiceContext* current = nullptr;

Behaviour ParseBehaviour(const std::string& service, const base::Json& value) {
    if (!value.is_string())
        throw base::FormatError(fmt::format("services: \"{}\" must be a behaviour name", service));
    const auto name = value.get<std::string>();
    if (name == "answer") return Behaviour::Answer;
    if (name == "fail") return Behaviour::Fail;
    if (name == "silent") return Behaviour::Silent;
    if (name == "late") return Behaviour::Late;
    if (name == "twice") return Behaviour::Twice;
    throw base::FormatError(
        fmt::format("services: \"{}\" has the unknown behaviour \"{}\" (answer, fail, silent, late or twice)",
                    service, name));
}

}  // namespace

ServiceContext::ServiceContext(Options givenOptions) : options(std::move(givenOptions)) {
    if (!options.behaviours.is_object())
        throw base::FormatError("services: the behaviours must be an object");
    for (const auto& [service, value] : options.behaviours.items())
        behaviours.emplace(service, ParseBehaviour(service, value));
    if (!options.settings.is_object()) throw base::FormatError("services: the settings must be an object");
    for (const auto& [service, value] : options.settings.items()) {
        if (!value.is_object())
            throw base::FormatError(fmt::format("services: \"{}\" must be an object of settings", service));
    }
    worker = std::thread([this] { Run(); });
}

ServiceContext::~ServiceContext() {
    {
        const std::lock_guard guard(lock);
        stopping = true;
        // Answers still waiting belong to a process that is ending; a vendor's threads die with it.
        pending.clear();
    }
    wake.notify_all();
    worker.join();
    if (current == this) current = nullptr;
}

ServiceContext& ServiceContext::Current() {
    if (!current) throw base::Error("no outside services are installed");
    return *current;
}

bool ServiceContext::Exists() {
    return current != nullptr;
}

void ServiceContext::Install(ServiceContext* context) {
    current = context;
}

Behaviour ServiceContext::BehaviourOf(std::string_view service) const {
    const auto found = behaviours.find(service);
    return found == behaviours.end() ? Behaviour::Answer : found->second;
}

std::string ServiceContext::Setting(std::string_view service, std::string_view key) const {
    const auto group = options.settings.find(std::string(service));
    if (group == options.settings.end()) return {};
    const auto value = group->find(std::string(key));
    if (value == group->end() || !value->is_string()) return {};
    return value->get<std::string>();
}

void ServiceContext::Record(std::string_view service, std::string_view event, const base::Json& fields) {
    if (options.recordFile.empty()) return;
    base::Json line = base::Json::object();
    line["service"] = service;
    line["event"] = event;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    std::string text;
    try {
        text = line.dump(-1, ' ', false, base::Json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        base::log::Error("services: a record of {} could not be written: {}", service, e.what());
        return;
    }
    const std::lock_guard guard(recordLock);
    // Appended a line at a time and flushed, so a killed process keeps every whole record.
    std::FILE* file = std::fopen(options.recordFile.c_str(), "ab");
    if (!file) {
        base::log::Error("services: cannot open {}", options.recordFile.string());
        return;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    if (std::fclose(file) != 0 || !written)
        base::log::Error("services: cannot write {}", options.recordFile.string());
}

void ServiceContext::Respond(std::string_view service, std::function<void()> answer,
                             std::function<void()> failure) {
    switch (BehaviourOf(service)) {
        case Behaviour::Answer:
            if (answer) After(options.answerDelay, std::move(answer));
            break;
        case Behaviour::Fail:
            if (failure) After(options.answerDelay, std::move(failure));
            break;
        case Behaviour::Silent:
            break;
        case Behaviour::Late:
            if (answer) After(options.lateDelay, std::move(answer));
            break;
        case Behaviour::Twice:
            if (answer) {
                After(options.answerDelay, answer);
                After(options.answerDelay * 2, std::move(answer));
            }
            break;
    }
}

void ServiceContext::After(std::chrono::milliseconds delay, std::function<void()> work) {
    {
        const std::lock_guard guard(lock);
        if (stopping) return;
        pending.push_back({std::chrono::steady_clock::now() + delay, nextOrder++, std::move(work)});
    }
    wake.notify_all();
}

void ServiceContext::Drain(std::chrono::milliseconds horizon) {
    const auto until = std::chrono::steady_clock::now() + horizon;
    std::unique_lock guard(lock);
    idle.wait(guard, [&] {
        return stopping || (!running && std::none_of(pending.begin(), pending.end(),
                                                     [&](const Pending& item) { return item.due <= until; }));
    });
}

void ServiceContext::Run() {
    pthread_setname_np(pthread_self(), "Services");
    std::unique_lock guard(lock);
    while (!stopping) {
        if (pending.empty()) {
            idle.notify_all();
            wake.wait(guard);
            continue;
        }
        const auto next =
            std::min_element(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next->due > std::chrono::steady_clock::now()) {
            // A copy: the list may grow, and move its items, while the wait has the lock released.
            const auto due = next->due;
            idle.notify_all();
            wake.wait_until(guard, due);
            continue;
        }
        auto work = std::move(next->work);
        pending.erase(next);
        running = true;
        guard.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            base::log::Error("services: an answer failed: {}", e.what());
        }
        guard.lock();
        running = false;
    }
    idle.notify_all();
}

std::string Digest(std::string_view secret) {
    if (secret.empty()) return {};
    return fmt::format("sha256:{}/{}", base::Sha256Hex(base::AsBytes(secret)).substr(0, 12), secret.size());
}

}  // namespace sdk
