#pragma once

#include <functional>
#include <string>

namespace sdk {

/// Customer support: initialisation, login, support screen, user data, unread counts.
/// Its stand-in behaves as the device file's "services" member says for "support".
/// Event texts are JSON objects; handlers may be called from a thread of the service's own.
class SupportService {
public:
    using EventHandler = std::function<void(const std::string& eventJson)>;
    /// Initialisation: {"isSuccess": bool, ...}; login: {"code": int, ...} with 1 for success;
    /// unread counts: a JSON text handed to the scripts unchanged.
    struct Handlers {
        EventHandler initialised;
        EventHandler loggedIn;
        EventHandler messageArrived;
        EventHandler unreadTasks;
    };

    virtual ~SupportService() = default;

    virtual std::string Version() const = 0;
    virtual void EnableLogging(bool enabled) = 0;
    /// Replaces every handler; empty ones are not called.
    virtual void SetHandlers(Handlers handlers) = 0;
    /// `appId` holds a secret part: it never reaches a log or a record.
    virtual void Init(const std::string& domain, const std::string& appId, const std::string& language) = 0;
    virtual void Login(const std::string& userId) = 0;
    virtual void ShowEntrance(const std::string& entranceId) = 0;
    virtual void UpdateUserInfo(const std::string& userName, const std::string& userTags,
                                const std::string& customData) = 0;
    virtual void SetLanguage(const std::string& language) = 0;
    virtual void FetchUnreadMessageCount() = 0;
    virtual void FetchUnreadTaskCount() = 0;
};

}  // namespace sdk
