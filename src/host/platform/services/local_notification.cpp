/*
 * Turns reminder requests into notifications scheduled on the device, and saves what the device
 * reports back. A request comes as JSON or as separate arguments; both forms meet in Send, which
 * works out a wall-clock fire time, drops it unless it lies in the future, converts it to UTC and
 * acts on the status the service gives for the id. InitLocalNotification has to run first, because
 * it registers the channel that Send posts to and installs the arrival handler. The service's
 * callbacks only queue work on the main thread, where the saved strings are written.
 */
#include "host/platform/services/local_notification.h"

#include "base/error.h"
#include "base/log.h"
#include "base/record_json.h"
#include "engine/app/runtime.h"
#include "engine/device/java.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/invariant_number.h"
#include "host/foundation/json_utils.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/foundation/time_utils.h"
#include "host/platform/platform_manager.h"
#include "sdk/notifications.h"
#include "sdk/services.h"

#include <fmt/core.h>

#include <optional>

namespace host {
namespace {

using Service = sdk::NotificationService;

constexpr std::string_view PostNotifications = "android.permission.POST_NOTIFICATIONS";
constexpr std::string_view PermissionKey = "OV_UserAuthorizedPermission";
// A tick is 100 nanoseconds, so an hour is 36,000,000,000 ticks, which needs 64 bits.
constexpr std::int64_t TicksPerHour = 3600 * DateTime::TicksPerSecond;

// Looks the service up on each call and dereferences it directly, so a notification service has to
// be installed before anything here uses it.
Service& Notifications() {
    return *sdk::Services::Current().notifications;
}

// The service keeps its times in UTC; the requests speak of the device's wall clock.
std::chrono::system_clock::time_point ToUtc(DateTime local) {
    // Ten ticks make a microsecond: 10,000,000 ticks past the epoch become 1,000,000 microseconds,
    // or one second. The result still counts wall-clock time until the offset is subtracted; with
    // an offset of two hours, 12:00 local becomes 10:00 UTC.
    const auto sinceEpoch = std::chrono::microseconds((local.Ticks - DateTime::EpochTicks) / 10);
    return std::chrono::system_clock::time_point(
               std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch)) -
           engine::Runtime::Current().GetClock().LocalOffset();
}

// The first firing in device wall-clock time, which Send compares with the local clock before
// ToUtc converts it. The repeat stays zero for the one-off types "Fix" and "Add".
struct FireTime {
    DateTime first;
    std::chrono::seconds repeat{0};
};

// Matches the type exactly, including case. Any other type gives nullopt, which Send drops in the
// same way as a time that has passed.
std::optional<FireTime> FireTimeOf(const LocalNotification::NotifyInfo& info) {
    if (info.Type == "Fix") return FireTime{DateTimeUtils::TimeStringToDate(info.Time)};
    if (info.Type == "Add") {
        // Fractions are accepted: "1.5" means an hour and a half from now.
        const auto hours = ParseInvariant<double>(info.Time);
        if (!hours) {
            base::log::Info("LocalNotification: the time of an \"Add\" request is {}",
                            info.Time.empty() ? "empty" : "not a number: " + info.Time);
            // The current time serves as a value that Send refuses: Send reads the clock after
            // this and wants a strictly later time, so the request is dropped and not fired at
            // once.
            return FireTime{DateTimeUtils::AddSeconds(0)};
        }
        return FireTime{DateTimeUtils::AddHours(static_cast<float>(*hours))};
    }
    if (info.Type == "Repeat") {
        // Unlike "Add", an unreadable or empty hour is not dropped here; it becomes 0, which is
        // midnight.
        const auto hour = ParseInvariant<std::int32_t>(info.Time).value_or(0);
        if (hour < 0 || hour > 23)
            throw base::ArgumentError(
                fmt::format("LocalNotification: the repeat hour {} is outside 0 to 23", hour));
        // Picks the next time the clock shows this full hour. At 14:30, hour 20 gives today at
        // 20:00, while hours 9 and 14 give tomorrow, since 14:00 has already gone by. The day is
        // added in ticks, so the end of a month or year needs no special case.
        const auto now = DateTimeUtils::AddSeconds(0);
        auto first = DateTime::FromFields(now.Year(), now.Month(), now.Day(), hour, 0, 0);
        if (now.Hour() >= hour) first.Ticks += 24 * TicksPerHour;
        // Every hour, not every day: the game's reminders have always repeated so.
        return FireTime{first, std::chrono::hours(1)};
    }
    return std::nullopt;
}

// Saves a non-empty text for every answer, refusals included. InitLocalNotification tests just for
// non-empty, so any saved answer stops later requests.
void StoreAnswer(Service::PermissionAnswer answer) {
    const char* value = answer == Service::PermissionAnswer::Granted  ? "PermissionGranted"
                        : answer == Service::PermissionAnswer::Denied ? "PermissionDenied"
                                                                      : "PermissionDeniedAndDontAskAgain";
    base::log::Info("LocalNotification: the notification permission was answered {}", value);
    DataUtils::SetSaveString(std::string(PermissionKey), value);
}

// The arriving notice is only logged; what gets saved is the service's last intent, which may
// belong to another notification. Without an intent the function returns early and a value saved
// before stays as it was.
void OnReceived(const sdk::ReceivedNotice& notice) {
    LocalNotification::DebugShow(fmt::format("Received notification {} \"{}\": {} (channel {})", notice.id,
                                             notice.title, notice.body, notice.channel));
    const auto intent = Notifications().LastIntent();
    if (!intent) {
        LocalNotification::DebugShow("No notification opened the app");
        return;
    }
    const LocalNotification::ReceiveData data{
        .ID = intent->id, .Title = intent->title, .Text = intent->body, .IntentData = intent->intentData};
    DataUtils::SetSaveString("LocalNotificationIntentData", JsonUtils::Serialize(data));
}

}  // namespace

// The flag is set at the very end, so if a step throws, the next call goes through the whole
// sequence again.
void LocalNotification::InitLocalNotification() {
    if (s_Initialized) {
        DebugShow("InitLocalNotification: already initialised");
        return;
    }
    const auto apiLevel = PlatformManager::GetAndroidApiLevel();
    // From API level 33 on, posting notifications needs a permission granted at run time; below
    // that there is nothing to ask for.
    if (apiLevel > 32) {
        // The saved answer is checked before the system's, so a player who refused is not asked at
        // each start. If the permission is already held and no answer is saved, nothing is
        // requested or stored.
        const auto answer = DataUtils::GetReadString(std::string(PermissionKey), "");
        if (!answer.empty()) {
            DebugShow("The notification permission was answered before: " + answer);
        } else if (!Notifications().HasPermission(std::string(PostNotifications))) {
            // The answer comes from the permission service's thread; the store is the main thread's.
            Notifications().RequestPermission(
                std::string(PostNotifications), [](Service::PermissionAnswer result) {
                    VelloMainThreadDispatcher::Enqueue([result] { StoreAnswer(result); });
                });
        }
    } else {
        DebugShow(
            fmt::format("The device may not support the notification permission (API level {})", apiLevel));
    }
    // Does not wait for the player's answer, which may arrive much later or not at all.
    RegisterLocalChannel(ChannelID, ChannelName, ChannelDescription);
    Notifications().SetReceivedHandler([](const sdk::ReceivedNotice& notice) {
        // The notice is captured by value because the queued work can run after the handler has
        // returned and its reference is no longer valid.
        VelloMainThreadDispatcher::Enqueue([notice] { OnReceived(notice); });
    });
    s_Initialized = true;
}

void LocalNotification::RegisterLocalChannel(const std::string& sChannelID, const std::string& sChannelName,
                                             const std::string& sDescription) {
    Notifications().RegisterChannel(sChannelID, sChannelName, sDescription, 3);
}

// Parsing finishes before Send is called, so malformed text throws without touching the schedule.
void LocalNotification::SendLocalNotification(const std::string& sInfo) {
    DebugShow("SendLocalNotification: " + sInfo);
    NotifyInfo info;
    base::FromJson(base::ParseJson(sInfo, "the notification request"), info, "the notification request");
    Send(info);
}

void LocalNotification::SendLocalNotificationSeprate(
    std::int32_t nId, const std::string& sType, const std::string& sTime, const std::string& sTitle,
    const std::string& sContent, const std::string& sSmallIcon, const std::string& sLargeIcon,
    const std::string& sIntentData, const std::string& sShowInForeground) {
    // Designated initialisers must keep the order in which NotifyInfo declares its fields, or this
    // does not compile.
    Send({.ID = nId,
          .Type = sType,
          .Time = sTime,
          .Title = sTitle,
          .Content = sContent,
          .SmallIcon = sSmallIcon,
          .LargeIcon = sLargeIcon,
          .IntentData = sIntentData,
          .ShowInForeground = sShowInForeground});
}

// The fire time is worked out before the service is reached, so the exception for a "Repeat" hour
// out of range leaves existing notifications untouched.
void LocalNotification::Send(const NotifyInfo& info) {
    const auto fire = FireTimeOf(info);
    const auto now = DateTimeUtils::AddSeconds(0);
    // The missing time is tested first, since the comparison dereferences it. A time equal to now
    // counts as past.
    if (!fire || fire->first.Ticks <= now.Ticks) {
        DebugShow(fmt::format("Notification {} is not scheduled: its time \"{}\" ({}) is not in the future",
                              info.ID, info.Time, info.Type));
        return;
    }
    sdk::LocalNotice notice{.title = info.Title,
                            .body = info.Content,
                            .smallIcon = info.SmallIcon,
                            .largeIcon = info.LargeIcon,
                            .intentData = info.IntentData,
                            .autoCancel = true,
                            .colour = {1, 0, 0, 1},
                            .fireTime = ToUtc(fire->first),
                            .repeatInterval = fire->repeat};
    auto& service = Notifications();
    Service::Status status{};
    // Without a status there is no telling whether to schedule or update, so the request is given
    // up. Only this query is guarded; an exception from the calls in the switch below reaches the
    // caller.
    try {
        status = service.StatusOf(info.ID);
    } catch (const std::exception& e) {
        base::log::Info("LocalNotification.CheckScheduledNotificationStatus: {0}", e.what());
        return;
    }
    // One id stands for one notification: sending id 7 again while it is still scheduled changes
    // the pending one and adds no second.
    switch (status) {
        case Service::Status::NotFound:
            service.Schedule(info.ID, ChannelID, notice);
            break;
        case Service::Status::Scheduled:
            service.Update(info.ID, ChannelID, notice);
            break;
        case Service::Status::Delivered:
            // A reminder the player has already seen is cleared, and this request goes with it.
            service.Cancel(info.ID);
            break;
        // Leaves the schedule alone and logs nothing.
        case Service::Status::Unknown:
            break;
    }
}

// The argument is a notification id, the same number Send takes from the request's ID, and not a
// channel name.
void LocalNotification::CancelLocalNotification(std::int32_t sChannel) {
    Notifications().Cancel(sChannel);
}

// Pending reminders and those already on display are cleared by separate calls, so both are
// needed.
void LocalNotification::CancelAllLocalNotifications() {
    DebugShow("CancelAllLocalNotifications");
    Notifications().CancelAllScheduled();
    Notifications().CancelAllDisplayed();
}

void LocalNotification::CancelAllLocalScheduledNotifications() {
    Notifications().CancelAllScheduled();
}

void LocalNotification::CancelAllLocalDisplayedNotifications() {
    Notifications().CancelAllDisplayed();
}

// Walks from the player's current activity to its application context, then through the
// notification centre's manager to the extensions object that answers for the channel. The answer
// saved under PermissionKey is not consulted. Only a JavaError is turned into false; other
// exceptions pass through.
bool LocalNotification::CheckNotificationPermission() {
    try {
        const auto activity = engine::JavaAs<std::shared_ptr<engine::JavaObject>>(
            engine::FindJavaClass("com.vello3d.player.VelloPlayer")->Get("currentActivity"),
            "currentActivity");
        const auto context = engine::JavaAs<std::shared_ptr<engine::JavaObject>>(
            activity->Call("getApplicationContext", {}), "getApplicationContext");
        const auto manager = engine::JavaAs<std::shared_ptr<engine::JavaObject>>(
            engine::FindJavaClass("com.vello3d.notifications.NotificationCenter")
                ->Call("getManager", {context, activity}),
            "getManager");
        const auto system = engine::JavaAs<std::shared_ptr<engine::JavaObject>>(
            manager->Call("getNotificationManager", {}), "getNotificationManager");
        const auto extensions = engine::JavaAs<std::shared_ptr<engine::JavaObject>>(
            manager->Call("getExtensions", {system}), "getExtensions");
        const bool enabled = engine::JavaAs<bool>(extensions->Call("areNotificationsEnabled", {ChannelID}),
                                                  "areNotificationsEnabled");
        DebugShow(fmt::format("CheckNotificationPermission: {}", enabled));
        return enabled;
    } catch (const engine::JavaError& e) {
        base::log::Error("LocalNotification: CheckNotificationPermission failed: {}", e.what());
        return false;
    }
}

void LocalNotification::OpenNotificationSettings() {
    Notifications().OpenSettings();
}

// The text is passed as an argument and not as the format string, so the braces of a logged JSON
// request are printed as they are.
void LocalNotification::DebugShow(const std::string& sText) {
    if (ShowDebug) base::log::Info("[LocalNotification] <color=magenta>{}</color>", sText);
}

}  // namespace host
