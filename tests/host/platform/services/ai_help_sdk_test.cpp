#include "host/platform/services/ai_help_sdk.h"

#include "host/platform/services/push_service_fixture.h"
#include "host/platform/services/service_user_id.h"

using host::AIHelpSdk;

namespace {

struct Support : testing_support::ServiceFixture {};

struct RefusingSupport : testing_support::ServiceFixture {
    RefusingSupport() : ServiceFixture({{"support", "fail"}}) {}
};

}  // namespace

TEST_F(Support, InitialisesThenLogsInWithTheDeviceUserAndKeepsTheAppKeySecret) {
    auto& support = AIHelpSdk::Instance();
    support.ResetFailedCount();
    Settle();

    EXPECT_TRUE(support.mIsInit);
    EXPECT_TRUE(support.GetIsLogin());
    const auto init = Records("support", "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["domain"], "help.example");
    EXPECT_EQ(init[0]["appId"], sdk::Digest(SupportAppId));
    const auto login = Records("support", "login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0]["userId"], host::ServiceUserId());
    EXPECT_EQ(log.Count(SupportAppId), 0u);
}

// Each answer runs its retry on the main thread; three failures end the attempts until a reset.
TEST_F(RefusingSupport, TriesThreeTimesPerReset) {
    auto& support = AIHelpSdk::Instance();
    support.Init();
    Settle(6);
    EXPECT_EQ(Records("support", "init").size(), 3u);
    EXPECT_EQ(support.initFailedCount, 3);
    EXPECT_FALSE(support.mIsInit);

    support.ResetFailedCount();
    Settle(6);
    EXPECT_EQ(Records("support", "init").size(), 6u);
}

// The stand-in answers a login before initialisation with the code 0.
TEST_F(Support, CountsALoginAnswerWithCodeZeroAsAFailure) {
    auto& support = AIHelpSdk::Instance();
    support.Login();
    Settle(6);
    EXPECT_EQ(Records("support", "login").size(), 3u);
    EXPECT_FALSE(support.GetIsLogin());
    EXPECT_EQ(support.loginFailedCount, 3);
}

TEST_F(Support, HandsUnreadCountsToTheCallbackSetAtThatMoment) {
    auto& support = AIHelpSdk::Instance();
    std::vector<std::string> messages;
    support.RegisterLuaCallback([&](const std::string& text) { messages.push_back(text); }, nullptr);
    support.FetchUnreadMessageCount();
    support.FetchUnreadTaskCount();  // no receiver: skipped
    Settle();
    EXPECT_EQ(messages, std::vector<std::string>{R"({"unreadCount": 0})"});

    support.FetchUnreadMessageCount();
    standIns.Context().Drain();
    support.RegisterLuaCallback(nullptr, nullptr);
    Settle();
    EXPECT_EQ(messages.size(), 1u);
}

// A restart destroys the wrapper while an answer is on its way; the new one starts afresh.
TEST_F(Support, DropsAnswersForADestroyedWrapper) {
    AIHelpSdk::Instance().Init();
    AIHelpSdk::Instance().Destroy();
    Settle();
    EXPECT_FALSE(AIHelpSdk::Instance().mIsInit);
    EXPECT_TRUE(Records("support", "login").empty());
}
