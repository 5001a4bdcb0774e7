#include "sdk/notifications.h"
#include "sdk/share_sheet.h"
#include "sdk/stand_in/notifications.h"
#include "support/service_stand_ins.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace {

using namespace std::chrono_literals;

TEST(ShareSheetStandIn, SharesAnExistingFileOrNothing) {
    struct Case {
        const char* behaviour;
        bool withMissingFile;
        const char* result;
        const char* target;
    };
    for (const auto& c : {Case{"answer", false, "Shared", "notes"}, Case{"fail", false, "NotShared", ""},
                          Case{"answer", true, "NotShared", ""}}) {
        testing_support::ServiceStandIns standIns(base::Json{{"share", c.behaviour}});
        const auto shot = standIns.Folder() / "shot.png";
        std::ofstream(shot) << "png";
        std::mutex lock;
        std::vector<std::pair<std::string, std::string>> answers;
        standIns.Services().share->Share(
            "https://game.example/invite", "Join", "Spin with me",
            c.withMissingFile ? (standIns.Folder() / "gone.png").string() : shot.string(),
            [&](const std::string& result, const std::string& target) {
                const std::lock_guard guard(lock);
                answers.emplace_back(result, target);
            });
        standIns.Context().Drain();
        const std::lock_guard guard(lock);
        ASSERT_EQ(answers.size(), 1u) << c.behaviour;
        EXPECT_EQ(answers[0].first, c.result) << c.behaviour;
        EXPECT_EQ(answers[0].second, c.target) << c.behaviour;
    }
}

// A repeating reminder stays scheduled after it fires; a plain one is then shown until cleared.
TEST(NotificationStandIn, DeliversWhenDueAndRepeatsByTheInterval) {
    testing_support::ServiceStandIns standIns;
    auto& service = *standIns.Services().notifications;
    std::mutex lock;
    std::vector<std::int32_t> delivered;
    service.SetReceivedHandler([&](const sdk::ReceivedNotice& notice) {
        const std::lock_guard guard(lock);
        delivered.push_back(notice.id);
    });
    service.RegisterChannel("GAME_OV", "General", "Notification", 3);
    const auto now = std::chrono::system_clock::now();
    service.Schedule(1, "GAME_OV", {.title = "Once", .fireTime = now + 20ms});
    service.Schedule(2, "GAME_OV", {.title = "Again", .fireTime = now + 20ms, .repeatInterval = 1h});
    service.Schedule(3, "OTHER", {.title = "Nowhere", .fireTime = now});
    standIns.Context().Drain(300ms);

    EXPECT_EQ(service.StatusOf(1), sdk::NotificationService::Status::Delivered);
    EXPECT_EQ(service.StatusOf(2), sdk::NotificationService::Status::Scheduled);
    EXPECT_EQ(service.StatusOf(3), sdk::NotificationService::Status::NotFound) << "no such channel";
    service.CancelAllDisplayed();
    EXPECT_EQ(service.StatusOf(1), sdk::NotificationService::Status::NotFound);
    const std::lock_guard guard(lock);
    EXPECT_EQ(delivered.size(), 2u);
}

TEST(NotificationStandIn, KeepsThePermissionAcrossStarts) {
    testing_support::ServiceStandIns standIns;
    std::atomic<bool> answered = false;
    standIns.Services().notifications->RequestPermission(
        "android.permission.POST_NOTIFICATIONS", [&](sdk::NotificationService::PermissionAnswer answer) {
            answered = answer == sdk::NotificationService::PermissionAnswer::Granted;
        });
    standIns.Context().Drain();
    ASSERT_TRUE(answered);
    sdk::NotificationStandIn nextStart(standIns.Context(), standIns.Folder().Path());
    EXPECT_TRUE(nextStart.HasPermission("android.permission.POST_NOTIFICATIONS"));
}

}  // namespace
