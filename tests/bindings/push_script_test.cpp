#include "service_script_fixture.h"

namespace {

struct PushScripts : testing_support::ServiceScriptFixture {
    std::vector<base::Json> Records(std::string_view event) const {
        std::vector<base::Json> found;
        for (auto& record : standIns.Records())
            if (record["event"] == event) found.push_back(record);
        return found;
    }
};

}  // namespace

// The loading screen's support button, and the unread counts coming back to a script function.
TEST_F(PushScripts, ReachTheSupportScreenAndItsUnreadCounts) {
    Run(R"(
        local support = Host.AIHelpSdk.Instance
        support:UpdateUserConfig("", "", "")
        support:OpenAIHelpByEntranceId("E001")
        support:RegisterLuaCallback(function(text) unread = text end, nil)
        support:FetchUnreadMessageCount()
    )");
    Settle();
    EXPECT_EQ(Run("return unread"), R"({"unreadCount": 0})");
    ASSERT_EQ(Records("user_config").size(), 1u);
    EXPECT_EQ(Records("user_config")[0]["userName"], "");
    ASSERT_EQ(Records("show_entrance").size(), 1u);
    EXPECT_EQ(Records("show_entrance")[0]["entranceId"], "E001");
    EXPECT_EQ(Run("local s = Host.AIHelpSdk.Instance\n"
                  "return type(s.domain) .. ' ' .. type(s.unreadMessageCallback) .. ' ' .. "
                  "tostring(s.unreadTaskCallback)"),
              "string function nil");
    EXPECT_EQ(Run("return Host.AIHelpSdk.FailedMaxCount"), "3");
    EXPECT_NE(ErrorOf("Host.AIHelpSdk.Instance:Init()"), "");
}

TEST_F(PushScripts, ScheduleNotificationsThroughTheStaticClass) {
    clock.SetNow(std::chrono::system_clock::now());
    Run(R"(
        local notes = Host.LocalNotification
        notes.SetDebugShow(false)
        notes.InitLocalNotification()
        notes.SendLocalNotification('{"ID": 12, "Type": "Add", "Time": "3", "Title": "Free spins"}')
    )");
    EXPECT_EQ(Run("return Host.LocalNotification.ChannelID"), "GAME_OV");
    EXPECT_EQ(Run("return Host.LocalNotification.s_Initialized"), "true");
    EXPECT_EQ(Run("return Host.LocalNotification.ShowDebug"), "false");
    ASSERT_EQ(Records("schedule").size(), 1u);
    EXPECT_EQ(Records("schedule")[0]["title"], "Free spins");
    EXPECT_NE(
        ErrorOf(
            R"(Host.LocalNotification.SendLocalNotificationSeprate(1, "Repeat", "25", "", "", "", "", "", "0"))"),
        "");
    EXPECT_EQ(Run("local info = Host.NotifyInfo() return info.ID .. info.ShowInForeground"), "10");
}
