#pragma once

#include "sdk/notifications.h"
#include "sdk/service_context.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace sdk {

/// Local notifications on this machine. Scheduled ones are kept by id and delivered on the services
/// thread when their fire time passes (a repeating one stays scheduled). The permission answers as
/// "notifications" behaves: granted, or refused (a second refusal means "do not ask again", as a
/// phone does). The permission and the last delivered notification survive a start in
/// `notifications.json` of the data folder: the last one delivered before a start is the one that
/// opened the app.
class NotificationStandIn final : public NotificationService {
public:
    NotificationStandIn(ServiceContext& context, const std::filesystem::path& dataFolder);

    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         int importance) override;
    void Schedule(std::int32_t id, const std::string& channel, const LocalNotice& notice) override;
    void Update(std::int32_t id, const std::string& channel, const LocalNotice& notice) override;
    Status StatusOf(std::int32_t id) override;
    void Cancel(std::int32_t id) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    void SetReceivedHandler(std::function<void(const ReceivedNotice&)> handler) override;
    std::optional<ReceivedNotice> LastIntent() override;
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission,
                           std::function<void(PermissionAnswer)> done) override;
    void OpenSettings() override;
    bool NotificationsEnabled(const std::string& channel) override;

private:
    enum class Permission { Unasked, Granted, Denied, DeniedForever };
    struct Entry {
        std::string channel;
        LocalNotice notice;
        bool delivered = false;
        std::uint64_t generation = 0;
    };
    // Deliveries may still be due after the stand-in is gone; they hold this, never the stand-in.
    struct Shared {
        std::mutex lock;
        std::filesystem::path file;
        std::map<std::int32_t, Entry> entries;
        std::set<std::string, std::less<>> channels;
        std::function<void(const ReceivedNotice&)> onReceived;
        Permission permission = Permission::Unasked;
        std::optional<ReceivedNotice> opened;
        std::optional<ReceivedNotice> lastDelivered;
        std::uint64_t nextGeneration = 1;

        void Save();  // under the lock
    };

    static void Arm(ServiceContext& context, const std::shared_ptr<Shared>& shared, std::int32_t id,
                    std::uint64_t generation, std::chrono::system_clock::time_point at);
    void Put(std::string_view event, std::int32_t id, const std::string& channel, const LocalNotice& notice);

    ServiceContext& context;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

}  // namespace sdk
