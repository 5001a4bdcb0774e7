#include "host/platform/services/local_notification.h"

#include "base/error.h"
#include "engine/device/notification_settings.h"
#include "host/foundation/data_utils.h"
#include "host/platform/services/push_service_fixture.h"
#include "sdk/notifications.h"
#include "sdk/stand_in/notifications.h"

#include <chrono>

using host::DataUtils;
using host::LocalNotification;

namespace {

using namespace std::chrono;

std::int64_t UnixSeconds(sys_days day, hours hour) {
    return duration_cast<seconds>((day + hour).time_since_epoch()).count();
}

struct Notifications : testing_support::ServiceFixture {
    Notifications() {
        // Deliveries follow the real clock, so the engine's clock starts there too.
        clock.SetNow(system_clock::now());
    }
    void Send(std::int32_t id, const std::string& type, const std::string& time) {
        LocalNotification::SendLocalNotificationSeprate(id, type, time, "Daily bonus", "Come back", "icon",
                                                        "", "bonus", "0");
    }
    void WaitForDeliveries() { standIns.Context().Drain(milliseconds{500}); }
};

}  // namespace

TEST_F(Notifications, FiresAtTheTimeEachTypeNames) {
    const auto day = sys_days{year{2031} / May / 10};
    const std::int64_t none = -1;
    struct Case {
        const char* type;
        const char* time;
        minutes now;  // after midnight of the day
        std::int64_t fire;
        std::int64_t repeat;
    };
    const Case cases[] = {
        {"Repeat", "20", hours{19} + minutes{59}, UnixSeconds(day, hours{20}), 3600},
        {"Repeat", "20", hours{20}, UnixSeconds(day, hours{44}), 3600},
        {"Add", "1.5", hours{8}, UnixSeconds(day, hours{8}) + 5400, 0},
        {"Add", "", hours{8}, none, 0},
        {"Fix", "2031-05-10 07:00:00", hours{8}, none, 0},
        {"Fix", "2031-05-11 07:00:00", hours{8}, UnixSeconds(day, hours{31}), 0},
        {"Weekly", "3", hours{8}, none, 0},
    };
    LocalNotification::InitLocalNotification();
    std::int32_t id = 0;
    for (const auto& [type, time, now, fire, repeat] : cases) {
        clock.SetNow(day + now);
        Send(++id, type, time);
        const auto scheduled = Records("notifications", "schedule");
        const bool found = !scheduled.empty() && scheduled.back()["id"] == id;
        ASSERT_EQ(found, fire != none) << type << " " << time;
        if (!found) continue;
        EXPECT_EQ(scheduled.back()["fireTime"], fire) << type << " " << time;
        EXPECT_EQ(scheduled.back()["repeatSeconds"], repeat) << type << " " << time;
    }
    EXPECT_THROW(Send(99, "Repeat", "24"), base::ArgumentError);
}

// A request for an id already shown clears the shown one and schedules nothing.
TEST_F(Notifications, UpdatesAPendingIdAndOnlyClearsAShownOne) {
    LocalNotification::InitLocalNotification();
    Send(7, "Add", "1");
    Send(7, "Add", "0.00002");  // 72 ms
    EXPECT_EQ(Records("notifications", "update").size(), 1u);
    WaitForDeliveries();
    ASSERT_EQ(standIns.Services().notifications->StatusOf(7), sdk::NotificationService::Status::Delivered);

    Send(7, "Add", "2");
    EXPECT_EQ(Records("notifications", "cancel").size(), 1u);
    EXPECT_EQ(Records("notifications", "schedule").size(), 1u);
    EXPECT_EQ(standIns.Services().notifications->StatusOf(7), sdk::NotificationService::Status::NotFound);
}

struct DeniedNotifications : testing_support::ServiceFixture {
    DeniedNotifications() : ServiceFixture({{"notifications", "fail"}}) {}
};

// The answer is stored on the main thread; once stored, the player is never asked again.
TEST_F(DeniedNotifications, AsksUntilThePlayerHasAnsweredOnce) {
    LocalNotification::InitLocalNotification();
    LocalNotification::InitLocalNotification();
    standIns.Context().Drain();
    EXPECT_EQ(DataUtils::ReadString("OV_UserAuthorizedPermission"), "");
    Settle();
    EXPECT_EQ(DataUtils::ReadString("OV_UserAuthorizedPermission"), "PermissionDenied");
    EXPECT_EQ(Records("notifications", "channel").size(), 1u);

    // A phone turns a second refusal into "do not ask again".
    DataUtils::SetSaveString("OV_UserAuthorizedPermission", "");
    LocalNotification::s_Initialized = false;
    LocalNotification::InitLocalNotification();
    Settle();
    EXPECT_EQ(DataUtils::ReadString("OV_UserAuthorizedPermission"), "PermissionDeniedAndDontAskAgain");

    LocalNotification::s_Initialized = false;
    LocalNotification::InitLocalNotification();
    Settle();
    EXPECT_EQ(Records("notifications", "request_permission").size(), 2u);
}

TEST_F(DeniedNotifications, DropsARequestWhoseStatusCannotBeAsked) {
    LocalNotification::InitLocalNotification();
    LocalNotification::SendLocalNotification(R"({"ID": 3, "Type": "Add", "Time": "2", "Title": "Spin"})");
    EXPECT_TRUE(Records("notifications", "schedule").empty());
    EXPECT_EQ(log.Count("LocalNotification.CheckScheduledNotificationStatus: "), 1u);
}

TEST_F(Notifications, AnswersThePermissionCheckFromTheSystemSettings) {
    engine::SetNotificationSettings([this](const std::string& channel) {
        return standIns.Services().notifications->NotificationsEnabled(channel);
    });
    EXPECT_FALSE(LocalNotification::CheckNotificationPermission()) << "no channel yet";
    LocalNotification::InitLocalNotification();
    Settle();
    EXPECT_EQ(DataUtils::ReadString("OV_UserAuthorizedPermission"), "PermissionGranted");
    EXPECT_TRUE(LocalNotification::CheckNotificationPermission());

    platform.MutableProfile().platform = engine::RuntimePlatform::WindowsPlayer;
    EXPECT_FALSE(LocalNotification::CheckNotificationPermission());
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
    engine::SetNotificationSettings(nullptr);
}

// The notification shown before this start opened the app; an arrival stores it for the scripts.
TEST_F(Notifications, StoresTheNotificationThatOpenedTheAppWhenOneArrives) {
    {
        sdk::NotificationStandIn previousStart(standIns.Context(), standIns.Folder().Path());
        previousStart.RegisterChannel("GAME_OV", "General notifications", "Notification", 3);
        previousStart.Schedule(
            4, "GAME_OV",
            {.title = "Jackpot", .body = "Waiting", .intentData = "shop", .fireTime = system_clock::now()});
        WaitForDeliveries();
    }
    standIns.Services().notifications =
        std::make_unique<sdk::NotificationStandIn>(standIns.Context(), standIns.Folder().Path());
    LocalNotification::InitLocalNotification();
    Send(5, "Add", "0.00002");
    WaitForDeliveries();
    EXPECT_EQ(DataUtils::ReadString("LocalNotificationIntentData"), "")
        << "written from the service's thread";
    Settle();
    EXPECT_EQ(DataUtils::ReadString("LocalNotificationIntentData"),
              R"({"ID":4,"Title":"Jackpot","Text":"Waiting","IntentData":"shop"})");
}
