#pragma once

#include "base/json.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sdk {

/// How a stand-in answers, as the device file's "services" member asks per service:
/// `{"ads": "silent", "store": "fail"}`. Every service answers normally unless named.
enum class Behaviour {
    Answer,  // answers a little later, from the services thread
    Fail,    // answers with a failure
    Silent,  // never answers
    Late,    // answers, but only after the context's late delay (longer than any time-out)
    Twice,   // answers, then answers the same again
};

/// What the stand-ins share: their behaviours, the deployment's service settings, the record
/// file `services.jsonl` and one "Services" thread on which they answer, as a vendor's library
/// answers from threads of its own. Made once per process by the player (or a test) and installed;
/// the stand-ins outlive every in-process restart of the app.
class ServiceContext {
public:
    struct Options {
        /// The record file; empty records nothing.
        std::filesystem::path recordFile;
        /// The device file's "services" member: service name to behaviour name.
        base::Json behaviours = base::Json::object();
        /// The deployment's "services" member: service name to an object of its ids and keys.
        base::Json settings = base::Json::object();
        /// How long a normal answer takes, and a late one.
        std::chrono::milliseconds answerDelay{30};
        std::chrono::milliseconds lateDelay{20000};
    };

    /// Throws FormatError for a behaviour name that is not one of "answer", "fail", "silent",
    /// "late", "twice", or a settings member that is not an object.
    explicit ServiceContext(Options options);
    ~ServiceContext();
    ServiceContext(const ServiceContext&) = delete;
    ServiceContext& operator=(const ServiceContext&) = delete;

    static ServiceContext& Current();
    static bool Exists();
    /// Makes `context` the current one (nullptr removes it).
    static void Install(ServiceContext* context);

    Behaviour BehaviourOf(std::string_view service) const;
    /// A text setting of one service ("" when the deployment gives none).
    std::string Setting(std::string_view service, std::string_view key) const;

    /// Appends one line `{"service": service, "event": event, ...fields}` to the record file and
    /// flushes it. Any thread. A record that cannot be written is logged and dropped.
    void Record(std::string_view service, std::string_view event,
                const base::Json& fields = base::Json::object());

    /// Answers as `service` behaves: runs `answer` on the services thread after the answer delay
    /// (the late delay for Late; twice for Twice), runs `failure` instead for Fail, and nothing for
    /// Silent. Either may be empty.
    void Respond(std::string_view service, std::function<void()> answer, std::function<void()> failure = {});
    /// Runs `work` on the services thread after `delay`. Any thread.
    void After(std::chrono::milliseconds delay, std::function<void()> work);
    /// Waits until every answer due within `horizon` from now has run (tests and the restart bench).
    void Drain(std::chrono::milliseconds horizon = std::chrono::milliseconds{200});

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        std::function<void()> work;
    };

    void Run();

    Options options;
    std::map<std::string, Behaviour, std::less<>> behaviours;
    mutable std::mutex recordLock;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Pending> pending;
    std::uint64_t nextOrder = 0;
    bool running = false;
    bool stopping = false;
    std::thread worker;
};

/// A short, stable stand-in for a secret in a log line: the first 12 hexadecimal digits of its
/// SHA-256, with its length ("sha256:1a2b3c4d5e6f/163"). Empty text stays empty.
std::string Digest(std::string_view secret);

}  // namespace sdk
