#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

/// How an asynchronous push operation ended; failures carry one entry per inner error.
struct PushTask {
    enum class State { Completed, Cancelled, Failed };
    struct Error {
        std::optional<std::string> code;  // the service's own error kind, when it is one of its own
        std::string message;
    };
    State state = State::Completed;
    std::vector<Error> errors;
};

/// A received push message. The data pairs keep the order the sender gave them.
struct PushMessage {
    struct Notification {
        std::string title;
        std::string body;
        std::optional<std::string> androidChannel;
    };
    std::optional<Notification> notification;
    std::vector<std::pair<std::string, std::string>> data;
    std::string from;
    std::string link;
};

/// Push messaging: dependencies, topic, permission, registration token, messages.
/// Its stand-in behaves as the device file's "services" member says for "push".
/// Every answer and handler call may come from a thread of the service's own.
class PushService {
public:
    /// The dependency check's answer: available, or unavailable for another reason.
    static constexpr int Available = 0;
    static constexpr int UnavailableOther = 7;

    using MessageHandler = std::function<void(const PushMessage&)>;
    using TokenHandler = std::function<void(const std::string& token)>;

    virtual ~PushService() = default;

    /// Checks and repairs what the service needs; answers Available or another status code.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    /// The name of a dependency status code, for log lines.
    virtual std::string StatusName(int status) const = 0;
    /// Whether the service's default app exists (after an available check).
    virtual bool DefaultAppExists() const = 0;
    /// Installs the receivers of messages and registration tokens; empty ones remove them.
    virtual void SetHandlers(MessageHandler onMessage, TokenHandler onToken) = 0;
    virtual void Subscribe(const std::string& topic, std::function<void(const PushTask&)> done) = 0;
    virtual void RequestPermission(std::function<void(const PushTask&)> done) = 0;
    virtual bool TokenRegistrationOnInit() const = 0;
    virtual void SetTokenRegistrationOnInit(bool enabled) = 0;
};

}  // namespace sdk
