#include "host/platform/log_info.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/tools.h"
#include "host/net/token_tool.h"
#include "host/platform/services/thinking_sdk.h"
#include "support/service_stand_ins.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using host::LogInfo;
using host::OVLog_RecInfo;

namespace {

/// A running engine on a hand-stepped clock with the analytics controller over its stand-in, and
/// every log line written meanwhile.
struct Funnel : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    testing_support::ServiceStandIns standIns;
    std::vector<std::pair<base::LogLevel, std::string>> lines;
    int sink = 0;

    virtual bool WithAnalytics() const { return true; }

    void SetUp() override {
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
        if (WithAnalytics()) engine::SceneObject::Create("ThinkingSdk")->AddComponent<host::ThinkingSdk>();
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
        base::log::SetConsoleEnabled(false);
        host::Tools::InitRand(7);  // the start-up seeds it before any report
    }
    void TearDown() override {
        base::log::RemoveSink(sink);
        base::log::SetConsoleEnabled(true);
        host::DataUtils::ClearBufferDict();
    }

    /// Moves the game clock on in frames the engine does not clamp; eighths of a second add exactly.
    void Pass(double seconds) {
        while (seconds > 0) {
            const double frame = seconds < 0.125 ? seconds : 0.125;
            clock.Advance(frame);
            runtime.Step();
            seconds -= frame;
        }
    }

    /// The properties of the last event of that name that the analytics service recorded.
    std::optional<base::Json> LastEvent(const std::string& name) const {
        const auto records = standIns.Records();
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            if ((*record)["service"] == "analytics" && (*record)["event"] == name)
                return (*record)["properties"];
        }
        return std::nullopt;
    }
};

struct FunnelWithoutAnalytics : Funnel {
    bool WithAnalytics() const override { return false; }
};

}  // namespace

// Guards against the record taking a token from another pool, and the buffer handing out a copy
// instead of the one record every reporter of a load shares.
TEST_F(Funnel, CreateTakesTheGameLoadTokenAndTheBufferSharesTheRecord) {
    Pass(0.5);
    const auto info = LogInfo::Create();
    EXPECT_EQ(info->SSToken, host::TokenTool::GetToken(host::TokenKey::GameLoad));
    EXPECT_EQ(info->LoadStepStartTime, 500);
    host::DataUtils::SetObject("LogInfo", info);
    EXPECT_EQ(host::DataUtils::GetLogInfo(), info);
}

// Guards against the cost of a long step being replaced by the random floor, against the timer not
// restarting at a report, and against a short step reporting its true (tiny) duration.
TEST_F(Funnel, CostIsTheStepsDurationAndShortStepsAreRaisedToARandomFloor) {
    const auto info = LogInfo::Create();
    Pass(2.375);
    info->SendGameLoadLoading(1, true);
    EXPECT_EQ((*LastEvent("game_load"))["cost"], 2375);
    Pass(1.25);
    info->SendGameLoadLoading(2, true);
    EXPECT_EQ((*LastEvent("game_load"))["cost"], 1250);  // from the last report, not from creation
    for (const double seconds : {0.03, 0.0, 0.1}) {
        Pass(seconds);
        info->SendGameLoadLoading(3, true);
        const std::int64_t cost = (*LastEvent("game_load"))["cost"];
        EXPECT_GE(cost, 100) << seconds;
        EXPECT_LE(cost, 500) << seconds;
    }
}

// Guards against the service-start steps (negative) or the first step naming a predecessor, and a
// later step naming the wrong one.
TEST_F(Funnel, OnlyStepsAboveOneNameTheirPredecessor) {
    const auto info = LogInfo::Create();
    const struct {
        std::int32_t step;
        std::optional<std::int32_t> last;
    } cases[] = {{-1, {}}, {-3, {}}, {0, {}}, {1, {}}, {2, 1}, {5, 4}};
    for (const auto& c : cases) {
        info->SendGameLoadLoading(c.step, true);
        const auto event = *LastEvent("game_load");
        EXPECT_EQ(event["load_id"], c.step);
        if (c.last)
            EXPECT_EQ(event.value("last_load_id", -99), *c.last) << c.step;
        else
            EXPECT_FALSE(event.contains("last_load_id")) << c.step;
    }
}

// Guards against a failure reason on a successful step, a missing one on a failed step, and the
// download fields leaking into steps reported without a download record.
TEST_F(Funnel, FailureAndDownloadFieldsAppearOnlyWhenTheyApply) {
    const auto info = LogInfo::Create();
    info->SendGameLoadLoading(2, false);
    auto event = *LastEvent("game_load");
    EXPECT_EQ(event["is_load_status"], false);
    EXPECT_EQ(event["load_fail_result"], "Net error");
    EXPECT_FALSE(event.contains("resource_size"));
    EXPECT_FALSE(event.contains("resource_num"));
    EXPECT_FALSE(event.contains("resource_list"));

    info->SendGameLoadLoading(3, OVLog_RecInfo{.size = 12.345, .num = 2, .list = "a-12|b-0.345"}, true);
    event = *LastEvent("game_load");
    EXPECT_EQ(event["is_load_status"], true);
    EXPECT_FALSE(event.contains("load_fail_result"));
    EXPECT_EQ(event["resource_size"], 12.345);
    EXPECT_EQ(event["resource_num"], 2);
    EXPECT_EQ(event["resource_list"], "a-12|b-0.345");
    EXPECT_EQ(event["ssid"], info->SSToken);
    EXPECT_EQ(event["start_type"], "1");
    EXPECT_EQ(event["start_link"], "Loading");
    EXPECT_EQ(event["is_new_install"], false);  // no asset manager: not a new install
}

// Guards against the client log losing its key or message, or changing the wording of its line.
TEST_F(Funnel, ClientLogCarriesKeyAndMessage) {
    LogInfo::SendClientDebugLogError("socketCloseEeror", "closed by peer");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().first, base::LogLevel::Warning);
    EXPECT_EQ(lines.front().second, "key:socketCloseEeror, message:closed by peer");
    const auto event = *LastEvent("client_log");
    EXPECT_EQ(event["key"], "socketCloseEeror");
    EXPECT_EQ(event["message"], "closed by peer");
}

// Guards against the funnel losing the exact record shape that the analysis reads.
TEST_F(Funnel, ReportsAreRecordedAsAnalyticsEventsWithTheLogSuperProperties) {
    LogInfo::Create()->SendGameLoadLoading(1, true);
    const auto records = standIns.Records();
    const auto& line = records.back();
    EXPECT_EQ(line.size(), 3u);
    EXPECT_EQ(line["service"], "analytics");
    EXPECT_EQ(line["event"], "game_load");
    EXPECT_EQ(line["properties"]["load_id"], 1);
    EXPECT_EQ(line["properties"]["res_version"], "0");
    EXPECT_EQ(line["properties"]["token"], host::TokenTool::GetToken("normal"));
}

// Guards against a remote error report before the analytics controller exists sending anything,
// or being lost from the log.
TEST_F(FunnelWithoutAnalytics, ClientLogWithoutTheControllerIsAnErrorLineOnly) {
    LogInfo::SendClientDebugLogError("VelloServices", "not ready");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, base::LogLevel::Error);
    EXPECT_EQ(lines[0].second, "key:VelloServices, message:not ready");
    EXPECT_TRUE(standIns.Records().empty());
}
