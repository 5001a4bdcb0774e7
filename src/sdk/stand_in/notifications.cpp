#include "sdk/stand_in/notifications.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"

#include <algorithm>

namespace sdk {
namespace {

constexpr std::string_view Service = "notifications";

base::Json NoticeJson(const ReceivedNotice& notice) {
    return {{"id", notice.id},
            {"title", notice.title},
            {"body", notice.body},
            {"intentData", notice.intentData},
            {"channel", notice.channel}};
}

ReceivedNotice NoticeFrom(const base::Json& json) {
    return {.id = json.value("id", -1),
            .title = json.value("title", ""),
            .body = json.value("body", ""),
            .intentData = json.value("intentData", ""),
            .channel = json.value("channel", "")};
}

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

NotificationStandIn::NotificationStandIn(ServiceContext& context, const std::filesystem::path& dataFolder)
    : context(context) {
    shared->file = dataFolder / "notifications.json";
    if (!std::filesystem::exists(shared->file)) return;
    try {
        const auto state = base::ParseJson(base::ReadFileText(shared->file), shared->file.string());
        const auto permission = state.value("permission", 0);
        if (permission >= 0 && permission <= 3) shared->permission = static_cast<Permission>(permission);
        // The last one shown before this start is the one the player tapped to come back.
        if (state.contains("lastDelivered") && state["lastDelivered"].is_object())
            shared->opened = NoticeFrom(state["lastDelivered"]);
    } catch (const std::exception& e) {
        base::log::Error("notifications: {} is unreadable and starts afresh: {}", shared->file.string(),
                         e.what());
    }
    const std::lock_guard guard(shared->lock);
    shared->Save();
}

void NotificationStandIn::Shared::Save() {
    base::Json state = {{"permission", static_cast<int>(permission)}};
    if (lastDelivered) state["lastDelivered"] = NoticeJson(*lastDelivered);
    try {
        base::WriteFileAtomically(file, base::DumpJson(state));
    } catch (const std::exception& e) {
        base::log::Error("notifications: cannot write {}: {}", file.string(), e.what());
    }
}

void NotificationStandIn::RegisterChannel(const std::string& id, const std::string& name,
                                          const std::string& description, int importance) {
    {
        const std::lock_guard guard(shared->lock);
        shared->channels.insert(id);
    }
    context.Record(Service, "channel",
                   {{"id", id}, {"name", name}, {"description", description}, {"importance", importance}});
}

void NotificationStandIn::Put(std::string_view event, std::int32_t id, const std::string& channel,
                              const LocalNotice& notice) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard guard(shared->lock);
        if (!shared->channels.contains(channel)) {
            // As on a phone: a notification for a channel that does not exist is never shown.
            base::log::Error("notifications: {} is dropped: the channel \"{}\" is not registered", id,
                             channel);
            return;
        }
        generation = shared->nextGeneration++;
        shared->entries[id] = Entry{.channel = channel, .notice = notice, .generation = generation};
    }
    context.Record(Service, event,
                   {{"id", id},
                    {"channel", channel},
                    {"title", notice.title},
                    {"body", notice.body},
                    {"fireTime", UnixSeconds(notice.fireTime)},
                    {"repeatSeconds", notice.repeatInterval.count()},
                    {"intentData", notice.intentData}});
    Arm(context, shared, id, generation, notice.fireTime);
}

void NotificationStandIn::Arm(ServiceContext& context, const std::shared_ptr<Shared>& shared, std::int32_t id,
                              std::uint64_t generation, std::chrono::system_clock::time_point at) {
    const auto wait = std::max(
        std::chrono::milliseconds{0},
        std::chrono::duration_cast<std::chrono::milliseconds>(at - std::chrono::system_clock::now()));
    context.After(wait, [shared, &context, id, generation] {
        std::function<void(const ReceivedNotice&)> handler;
        ReceivedNotice received;
        std::optional<std::chrono::system_clock::time_point> next;
        {
            const std::lock_guard guard(shared->lock);
            const auto found = shared->entries.find(id);
            if (found == shared->entries.end() || found->second.generation != generation) return;
            auto& entry = found->second;
            received = {.id = id,
                        .title = entry.notice.title,
                        .body = entry.notice.body,
                        .intentData = entry.notice.intentData,
                        .channel = entry.channel};
            if (entry.notice.repeatInterval.count() > 0) {
                entry.notice.fireTime += entry.notice.repeatInterval;
                next = entry.notice.fireTime;
            } else {
                entry.delivered = true;
            }
            shared->lastDelivered = received;
            shared->Save();
            handler = shared->onReceived;
        }
        context.Record(Service, "delivered", {{"id", id}});
        if (handler) handler(received);
        if (next) Arm(context, shared, id, generation, *next);
    });
}

void NotificationStandIn::Schedule(std::int32_t id, const std::string& channel, const LocalNotice& notice) {
    Put("schedule", id, channel, notice);
}

void NotificationStandIn::Update(std::int32_t id, const std::string& channel, const LocalNotice& notice) {
    Put("update", id, channel, notice);
}

NotificationService::Status NotificationStandIn::StatusOf(std::int32_t id) {
    if (context.BehaviourOf(Service) == Behaviour::Fail)
        throw base::Error("the notification service did not answer the status query");
    const std::lock_guard guard(shared->lock);
    const auto found = shared->entries.find(id);
    if (found == shared->entries.end()) return Status::NotFound;
    return found->second.delivered ? Status::Delivered : Status::Scheduled;
}

void NotificationStandIn::Cancel(std::int32_t id) {
    {
        const std::lock_guard guard(shared->lock);
        shared->entries.erase(id);
    }
    context.Record(Service, "cancel", {{"id", id}});
}

void NotificationStandIn::CancelAllScheduled() {
    {
        const std::lock_guard guard(shared->lock);
        std::erase_if(shared->entries, [](const auto& item) { return !item.second.delivered; });
    }
    context.Record(Service, "cancel_scheduled");
}

void NotificationStandIn::CancelAllDisplayed() {
    {
        const std::lock_guard guard(shared->lock);
        std::erase_if(shared->entries, [](const auto& item) { return item.second.delivered; });
    }
    context.Record(Service, "cancel_displayed");
}

void NotificationStandIn::SetReceivedHandler(std::function<void(const ReceivedNotice&)> handler) {
    const std::lock_guard guard(shared->lock);
    shared->onReceived = std::move(handler);
}

std::optional<ReceivedNotice> NotificationStandIn::LastIntent() {
    const std::lock_guard guard(shared->lock);
    return shared->opened;
}

bool NotificationStandIn::HasPermission(const std::string&) {
    const std::lock_guard guard(shared->lock);
    return shared->permission == Permission::Granted;
}

void NotificationStandIn::RequestPermission(const std::string& permission,
                                            std::function<void(PermissionAnswer)> done) {
    context.Record(Service, "request_permission", {{"permission", permission}});
    const auto answer = [shared = shared, done](bool granted) {
        PermissionAnswer result{};
        {
            const std::lock_guard guard(shared->lock);
            if (granted && shared->permission != Permission::DeniedForever) {
                shared->permission = Permission::Granted;
            } else if (shared->permission == Permission::Denied ||
                       shared->permission == Permission::DeniedForever) {
                shared->permission = Permission::DeniedForever;
            } else {
                shared->permission = Permission::Denied;
            }
            shared->Save();
            result = shared->permission == Permission::Granted  ? PermissionAnswer::Granted
                     : shared->permission == Permission::Denied ? PermissionAnswer::Denied
                                                                : PermissionAnswer::DeniedAndDontAskAgain;
        }
        if (done) done(result);
    };
    context.Respond(
        Service, [answer] { answer(true); }, [answer] { answer(false); });
}

void NotificationStandIn::OpenSettings() {
    context.Record(Service, "open_settings");
}

bool NotificationStandIn::NotificationsEnabled(const std::string& channel) {
    const std::lock_guard guard(shared->lock);
    const bool refused =
        shared->permission == Permission::Denied || shared->permission == Permission::DeniedForever;
    return !refused && shared->channels.contains(channel);
}

}  // namespace sdk
