#pragma once

#include "base/fields.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace host {

/// Reminders that the device shows while the game is closed. The scripts schedule, update and
/// cancel them; the notification that opened the app is left under the preference
/// "LocalNotificationIntentData", and the player's answer to the permission request under
/// "OV_UserAuthorizedPermission". Main thread; the service's answers are handed to it.
class LocalNotification {
public:
    /// A schedule request, as the scripts send it in JSON.
    struct NotifyInfo {
        std::int32_t ID = 1;
        std::string Type;  // "Fix" (a date), "Add" (hours from now) or "Repeat" (an hour of the day)
        std::string Time;
        std::string Title;
        std::string Content;
        std::string SmallIcon;
        std::string LargeIcon;
        std::string IntentData;
        std::string ShowInForeground = "0";

        static constexpr auto Fields() {
            return std::tuple{base::Field{"ID", &NotifyInfo::ID},
                              base::Field{"Type", &NotifyInfo::Type},
                              base::Field{"Time", &NotifyInfo::Time},
                              base::Field{"Title", &NotifyInfo::Title},
                              base::Field{"Content", &NotifyInfo::Content},
                              base::Field{"SmallIcon", &NotifyInfo::SmallIcon},
                              base::Field{"LargeIcon", &NotifyInfo::LargeIcon},
                              base::Field{"IntentData", &NotifyInfo::IntentData},
                              base::Field{"ShowInForeground", &NotifyInfo::ShowInForeground}};
        }
    };

    /// The notification that opened the app, as stored for the scripts.
    struct ReceiveData {
        std::int32_t ID = -1;
        std::string Title;
        std::string Text;
        std::string IntentData;

        static constexpr auto Fields() {
            return std::tuple{base::Field{"ID", &ReceiveData::ID}, base::Field{"Title", &ReceiveData::Title},
                              base::Field{"Text", &ReceiveData::Text},
                              base::Field{"IntentData", &ReceiveData::IntentData}};
        }
    };

    static inline std::string ChannelID = "GAME_OV";
    static inline std::string ChannelName = "General notifications";
    static inline std::string ChannelDescription = "Notification";
    static inline bool ShowDebug = true;
    static inline bool s_Initialized = false;

    /// Asks for the permission on Android 13 and later (once the player has answered, never again),
    /// registers the channel and listens for arrivals. Only the first call does anything.
    static void InitLocalNotification();
    static void RegisterLocalChannel(const std::string& sChannelID, const std::string& sChannelName,
                                     const std::string& sDescription);
    /// Reads `sInfo` as a NotifyInfo; text that is not one is a FormatError.
    static void SendLocalNotification(const std::string& sInfo);
    static void SendLocalNotificationSeprate(std::int32_t nId, const std::string& sType,
                                             const std::string& sTime, const std::string& sTitle,
                                             const std::string& sContent, const std::string& sSmallIcon,
                                             const std::string& sLargeIcon, const std::string& sIntentData,
                                             const std::string& sShowInForeground);
    /// Schedules, updates or replaces the notification of the request's id. A past or unreadable
    /// time is dropped with a log line; a "Repeat" hour outside 0 to 23 is an ArgumentError.
    static void Send(const NotifyInfo& info);
    static void CancelLocalNotification(std::int32_t sChannel);
    static void CancelAllLocalNotifications();
    static void CancelAllLocalScheduledNotifications();
    static void CancelAllLocalDisplayedNotifications();
    /// Whether the system shows notifications of ChannelID, as the host app's notification
    /// manager answers; false (logged) when it cannot be asked.
    static bool CheckNotificationPermission();
    static void OpenNotificationSettings();
    static void SetDebugShow(bool bShow) { ShowDebug = bShow; }
    static void DebugShow(const std::string& sText);
};

}  // namespace host
