#include "host/platform/services/firebase_messaging.h"

#include "host/foundation/data_utils.h"
#include "host/platform/services/push_service_fixture.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "sdk/stand_in/push.h"

using host::DataUtils;
using host::FirebaseMessaging;

namespace {

struct Push : testing_support::ServiceFixture {
    sdk::PushStandIn& Service() { return dynamic_cast<sdk::PushStandIn&>(*standIns.Services().push); }
};

}  // namespace

// The token must reach the preferences only on the main thread, and never the log in clear.
TEST_F(Push, StoresTheTokenOnTheMainThreadAndLogsOnlyItsDigest) {
    FirebaseMessaging::Instance();
    standIns.Context().Drain();
    Frame();  // the dependency answer sets the service up
    standIns.Context().Drain();
    EXPECT_EQ(DataUtils::ReadString("FirebaseToken"), "") << "written from the service's thread";

    Frame();
    const auto token = DataUtils::ReadString("FirebaseToken");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(FirebaseMessaging::Instance().fcmtoken, token);
    EXPECT_EQ(log.Count(" HolyShit.Received Registration Token: " + sdk::Digest(token)), 1u);
    EXPECT_EQ(log.Count(token), 0u);
    EXPECT_EQ(log.Count("SubscribeAsync completed .HolyShit."), 1u);
    EXPECT_EQ(log.Count("RequestPermissionAsync. HolyShit. completed .HolyShit."), 1u);
    ASSERT_EQ(Records("push", "subscribe").size(), 1u);
    EXPECT_EQ(Records("push", "subscribe")[0]["topic"], "GameTopic");
}

TEST_F(Push, StoresEachMessageAsOrderedJson) {
    using Message = sdk::PushMessage;
    const std::pair<Message, std::string> cases[] = {
        {Message{.data = {{"reward", "gold"}, {"count", "5"}}},
         R"({"Type":"FirebaseMessage.","reward":"gold","count":"5"})"},
        {Message{.notification = Message::Notification{.title = "Spin!", .body = "Free spins wait"},
                 .data = {{"Title", "Replaced"}, {"id", "7"}}},
         R"({"Type":"FirebaseMessage.","Title":"Replaced","Body":"Free spins wait","id":"7"})"},
    };
    for (const auto& [message, json] : cases) EXPECT_EQ(FirebaseMessaging::MessageJson(message), json);

    FirebaseMessaging::Instance();
    Settle();
    Service().Send(cases[1].first);
    Settle();
    EXPECT_EQ(DataUtils::ReadString("FirebaseMessageIntentData"), cases[1].second);
    EXPECT_EQ(log.Count(" HolyShit.title: Spin!"), 1u);
}

struct PushBehaving : testing_support::ServiceFixture, ::testing::WithParamInterface<const char*> {
    PushBehaving() : ServiceFixture({{"push", GetParam()}}) {}
};

// An unavailable platform sets nothing up; a check that answers twice sets it up once.
TEST_P(PushBehaving, SetsUpAtMostOnce) {
    FirebaseMessaging::Instance();
    Settle();
    const bool available = std::string(GetParam()) != "fail";
    EXPECT_EQ(FirebaseMessaging::Instance().isFirebaseInitialized, available);
    EXPECT_EQ(Records("push", "subscribe").size(), available ? 1u : 0u);
    EXPECT_EQ(log.Count("HolyShit. Could not resolve all Firebase dependencies: UnavailableOther"),
              available ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, PushBehaving, ::testing::Values("fail", "twice"));

// An in-process restart destroys the wrapper while its answers are still under way.
TEST_F(Push, DropsAnswersThatArriveAfterTheWrapperIsGone) {
    FirebaseMessaging::Instance();
    FirebaseMessaging::Instance().Destroy();
    Settle();
    EXPECT_TRUE(Records("push", "subscribe").empty());

    FirebaseMessaging::Instance();
    Settle();
    FirebaseMessaging::Instance().Destroy();
    Service().Send(sdk::PushMessage{.data = {{"late", "1"}}});
    Settle();
    EXPECT_EQ(DataUtils::ReadString("FirebaseMessageIntentData"), "");
    EXPECT_FALSE(DataUtils::ReadString("FirebaseToken").empty());
}
