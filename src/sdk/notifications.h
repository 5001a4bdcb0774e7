#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk {

/// One local notification as the app asks for it.
struct LocalNotice {
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;  // "" for none
    std::string intentData;
    bool autoCancel = true;
    std::array<float, 4> colour{1, 1, 1, 1};
    /// When it first fires, UTC; and how often it repeats after that (zero: never).
    std::chrono::system_clock::time_point fireTime;
    std::chrono::seconds repeatInterval{0};
};

/// A notification that arrived or that opened the app.
struct ReceivedNotice {
    std::int32_t id = -1;
    std::string title;
    std::string body;
    std::string intentData;
    std::string channel;
};

/// Local notifications with the runtime permission.
/// Its stand-in behaves as the device file's "services" member says for "notifications".
class NotificationService {
public:
    enum class Status { Unknown, Scheduled, Delivered, NotFound };
    enum class PermissionAnswer { Denied, DeniedAndDontAskAgain, Granted };

    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const std::string& id, const std::string& name,
                                 const std::string& description, int importance) = 0;
    virtual void Schedule(std::int32_t id, const std::string& channel, const LocalNotice& notice) = 0;
    virtual void Update(std::int32_t id, const std::string& channel, const LocalNotice& notice) = 0;
    /// Throws base::Error when the status cannot be asked.
    virtual Status StatusOf(std::int32_t id) = 0;
    /// Cancels a scheduled one and removes a shown one.
    virtual void Cancel(std::int32_t id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    /// Called for each notification that arrives while the app runs, from the service's thread;
    /// empty removes it.
    virtual void SetReceivedHandler(std::function<void(const ReceivedNotice&)> handler) = 0;
    /// The notification that opened the app, if one did.
    virtual std::optional<ReceivedNotice> LastIntent() = 0;

    virtual bool HasPermission(const std::string& permission) = 0;
    /// Asks the player; the answer may come later and from the service's thread.
    virtual void RequestPermission(const std::string& permission,
                                   std::function<void(PermissionAnswer)> done) = 0;
    virtual void OpenSettings() = 0;
    /// Whether the system shows notifications of this channel.
    virtual bool NotificationsEnabled(const std::string& channel) = 0;
};

}  // namespace sdk
