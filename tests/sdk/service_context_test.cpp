#include "base/error.h"
#include "support/service_stand_ins.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Case {
    const char* behaviour;
    int answers;
    int failures;
};

TEST(ServiceContext, EachBehaviourAnswersAsNamed) {
    for (const Case& c : {Case{"answer", 1, 0}, Case{"fail", 0, 1}, Case{"silent", 0, 0}, Case{"late", 1, 0},
                          Case{"twice", 2, 0}}) {
        testing_support::ServiceStandIns standIns(base::Json{{"ads", c.behaviour}});
        std::atomic<int> answers = 0;
        std::atomic<int> failures = 0;
        std::atomic<bool> offMain = true;
        const auto main = std::this_thread::get_id();
        standIns.Context().Respond(
            "ads",
            [&] {
                offMain = offMain && std::this_thread::get_id() != main;
                ++answers;
            },
            [&] { ++failures; });
        standIns.Context().Drain(1s);
        EXPECT_EQ(answers, c.answers) << c.behaviour;
        EXPECT_EQ(failures, c.failures) << c.behaviour;
        EXPECT_TRUE(offMain) << c.behaviour;
    }
}

TEST(ServiceContext, UnnamedServicesAnswerAndSettingsAreRead) {
    testing_support::ServiceStandIns standIns(base::Json{{"store", "fail"}},
                                              base::Json{{"ads", {{"rewardedUnit", "0123456789abcdef"}}}});
    EXPECT_EQ(standIns.Context().BehaviourOf("ads"), sdk::Behaviour::Answer);
    EXPECT_EQ(standIns.Context().BehaviourOf("store"), sdk::Behaviour::Fail);
    EXPECT_EQ(standIns.Context().Setting("ads", "rewardedUnit"), "0123456789abcdef");
    EXPECT_EQ(standIns.Context().Setting("ads", "missing"), "");
    EXPECT_EQ(standIns.Context().Setting("none", "rewardedUnit"), "");
}

TEST(ServiceContext, BadBehavioursAndSettingsAreFormatErrors) {
    for (const auto& [behaviours, settings] :
         {std::pair{base::Json{{"ads", "sometimes"}}, base::Json::object()},
          std::pair{base::Json{{"ads", 3}}, base::Json::object()},
          std::pair{base::Json::object(), base::Json{{"ads", "id"}}}}) {
        EXPECT_THROW(sdk::ServiceContext({.behaviours = behaviours, .settings = settings}),
                     base::FormatError);
    }
}

TEST(ServiceContext, RecordsAreWholeLinesFromAnyThread) {
    testing_support::ServiceStandIns standIns;
    std::vector<std::thread> writers;
    writers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                standIns.Context().Record("analytics", "game_load",
                                          base::Json{{"properties", {{"lid", t * 100 + i}}}});
        });
    }
    for (auto& writer : writers) writer.join();
    const auto records = standIns.Records();
    ASSERT_EQ(records.size(), 200u);
    EXPECT_EQ(records[0]["service"], "analytics");
    EXPECT_EQ(records[0]["event"], "game_load");
    EXPECT_TRUE(records[0]["properties"].contains("lid"));
}

TEST(ServiceContext, DigestHidesTheSecretButStaysStable) {
    const auto digest = sdk::Digest("token-abc");
    EXPECT_EQ(digest, sdk::Digest("token-abc"));
    EXPECT_NE(digest, sdk::Digest("token-abd"));
    EXPECT_EQ(digest.find("token"), std::string::npos);
    EXPECT_EQ(digest.rfind("sha256:", 0), 0u);
    EXPECT_EQ(digest.size(), std::string("sha256:").size() + 12 + 2);
    EXPECT_EQ(sdk::Digest(""), "");
}

}  // namespace
