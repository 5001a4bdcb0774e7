#include "host/foundation/time_utils.h"

#include "engine/app/runtime.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <ctime>

using host::DateTime;
using host::DateTimeUtils;
using host::TimeUtils;

namespace {

// 2025-03-01 08:00:00 UTC.
constexpr std::int64_t March2025 = 1740816000;

struct TimeTest : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    std::string oldZone;

    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) oldZone = zone;
        clock.SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(March2025)));
    }
    void TearDown() override { UseZone(oldZone); }
    static void UseZone(const std::string& zone) {
        if (zone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", zone.c_str(), 1);
        tzset();
    }
};

}  // namespace

// Guards against the zone offset of 1970 being used for every date: Moscow was UTC+3 in 1970,
// UTC+4 in 2012 and UTC+3 again since 2014; Sao Paulo kept summer time until 2019.
TEST_F(TimeTest, TimeZoneToDateUsesTheOffsetInForceThen) {
    struct Case {
        const char* zone;
        std::int64_t unixSeconds;
        const char* local;
    };
    const Case cases[] = {
        {"Europe/Moscow", 0, "1970-01-01 03:00:00"},
        {"Europe/Moscow", 1341100800, "2012-07-01 04:00:00"},  // 2012-07-01 00:00 UTC
        {"Europe/Moscow", March2025, "2025-03-01 11:00:00"},
        {"America/Sao_Paulo", 1547294400, "2019-01-12 10:00:00"},  // 12:00 UTC, summer time
        {"America/Sao_Paulo", March2025, "2025-03-01 05:00:00"},
        {"UTC", March2025, "2025-03-01 08:00:00"},
    };
    for (const auto& [zone, seconds, local] : cases) {
        UseZone(zone);
        EXPECT_EQ(DateTimeUtils::TimeZoneToDate(seconds * 1000 + 250).ToString(), local)
            << zone << " " << seconds;
    }
    EXPECT_EQ(DateTimeUtils::TimeZoneToDate(250).Millisecond(), 250);
    EXPECT_THROW(DateTimeUtils::TimeZoneToDate(INT64_MAX), base::ArgumentError);
}

// Guards against the local-clock values losing the zone offset that the servers rely on.
TEST_F(TimeTest, LocalClockValuesIncludeTheOffset) {
    clock.SetLocalOffset(std::chrono::hours(8));
    EXPECT_EQ(DateTimeUtils::GetCurrentMillSeconds() - DateTimeUtils::GetUnixTimeMilliseconds(),
              8 * 3600 * 1000);
    EXPECT_EQ(DateTimeUtils::GetUnixTimeSeconds(), March2025);
    EXPECT_EQ(DateTimeUtils::DateNowToTimeZone() - DateTimeUtils::DateUtcNowToTimeZone(), 8 * 3600);
    EXPECT_EQ(DateTimeUtils::AddHours(1.5f).ToString(), "2025-03-01 17:30:00");
    EXPECT_EQ(DateTimeUtils::AddDays(-1).ToString(), "2025-02-28 16:00:00");
    EXPECT_EQ(DateTimeUtils::FormatDateNow(), "03/01/2025 16:00:00");
}

// Guards against an amount a script passes overflowing the tick count: past the calendar is an
// argument error, and the calendar's last day is still reached.
TEST_F(TimeTest, AddingPastTheCalendarIsAnArgumentError) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float hours : {nan, inf, -inf, 3.4e38f, 1e11f})
        EXPECT_THROW(DateTimeUtils::AddHours(hours), base::ArgumentError) << hours;
    for (const std::int32_t count : {INT32_MAX, INT32_MIN, 3'000'000}) {
        EXPECT_THROW(DateTimeUtils::AddDays(count), base::ArgumentError) << count;
        EXPECT_NO_THROW(DateTimeUtils::AddSeconds(count / 1000));
    }
    EXPECT_EQ(DateTimeUtils::AddDays(2'912'748).ToString().substr(0, 10), "9999-12-31");
    EXPECT_THROW(DateTimeUtils::AddDays(2'912'749), base::ArgumentError);
}

// Guards against rounding half away from zero where half to even is expected.
TEST_F(TimeTest, DateToTimeZoneRoundsHalfToEven) {
    const auto epoch = DateTime::EpochTicks;
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {epoch + 5'000'000, 0}, {epoch + 15'000'000, 2}, {epoch + 14'999'999, 1}, {epoch - 5'000'000, 0}};
    for (const auto& [ticks, seconds] : cases)
        EXPECT_EQ(DateTimeUtils::DateToTimeZone({ticks}), seconds) << ticks;
}

// Guards against a free form being refused and against unreadable text failing silently.
TEST_F(TimeTest, TimeStringToDate) {
    LogCapture log;
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-01 08:00:00", "2025-03-01 08:00:00"},
        {"  2025 - 03 - 01   08 : 00 : 00 ", "2025-03-01 08:00:00"},
        {"2025/03/01 08:00", "2025-03-01 08:00:00"},
        {"2025-3-1", "2025-03-01 00:00:00"},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(DateTimeUtils::TimeStringToDate(text).ToString(), date) << text;
    UseZone("Europe/Moscow");
    EXPECT_EQ(TimeUtils::GetInstance().TimeStringToDate("2025-03-01T08:00:00Z").ToString(),
              "2025-03-01 11:00:00");
    EXPECT_EQ(log.Size(), 0u);
    for (const auto* bad : {"", "2025-02-30 08:00:00", "tomorrow"})
        EXPECT_EQ(DateTimeUtils::TimeStringToDate(bad), DateTime{}) << bad;
    EXPECT_EQ(log.Count("PlatformManager TestCultureInfo Error:"), 3u);
}

// Guards against the free parse refusing what the invariant culture reads: month-first dates (its
// own short date), month names, ISO forms with a zone, a date alone and a time alone.
TEST_F(TimeTest, TimeStringToDateReadsTheInvariantForms) {
    LogCapture log;
    UseZone("UTC");
    const std::pair<const char*, const char*> cases[] = {
        {"03/01/2025 08:00:00", "2025-03-01 08:00:00"},
        {"03/01/2025", "2025-03-01 00:00:00"},
        {"3-1-25 8:05 PM", "2025-03-01 20:05:00"},
        {"1 March 2025 08:00", "2025-03-01 08:00:00"},
        {"1 March, 2025", "2025-03-01 00:00:00"},
        {"Mar 1, 2025", "2025-03-01 00:00:00"},
        {"01-Mar-2025 12:30 AM", "2025-03-01 00:30:00"},
        {"Saturday, 01 March 2025 12 PM", "2025-03-01 12:00:00"},
        {"march 2025", "2025-03-01 00:00:00"},
        {"2025-03-01T08:00:00.250", "2025-03-01 08:00:00"},
        {"2025-03-01T08:00:00+02:00", "2025-03-01 06:00:00"},
        {"Sat, 01 Mar 2025 08:00:00 GMT", "2025-03-01 08:00:00"},
        {"08:00 03/01/2025", "2025-03-01 08:00:00"},
        {"12/31/99", "1999-12-31 00:00:00"},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(DateTimeUtils::TimeStringToDate(text).ToString(), date) << text;
    EXPECT_EQ(DateTimeUtils::TimeStringToDate("2025-03-01T08:00:00.250").Millisecond(), 250);

    // A time alone is today's, a date without a year this year's, on the device's clock.
    clock.SetLocalOffset(std::chrono::hours(-9));
    const std::pair<const char*, const char*> partial[] = {{"10:15 PM", "2025-02-28 22:15:00"},
                                                           {"7/4", "2025-07-04 00:00:00"},
                                                           {"4 July", "2025-07-04 00:00:00"}};
    for (const auto& [text, date] : partial)
        EXPECT_EQ(DateTimeUtils::TimeStringToDate(text).ToString(), date) << text;
    EXPECT_EQ(log.Size(), 0u);

    const char* refused[] = {
        "Sunday, 01 March 2025", "13/01/2025", "02/30/2025",      "25:00",     "13:00 PM",
        "2025-03-01T",           "Marchy 1",   "3/1/2025 +15:00", "3/1/2025 8"};
    for (const auto* bad : refused) EXPECT_EQ(DateTimeUtils::TimeStringToDate(bad), DateTime{}) << bad;
    EXPECT_EQ(log.Count("PlatformManager TestCultureInfo Error:"), std::size(refused));
}

// Guards against clock texts that drop leading zeros or count days wrongly.
TEST_F(TimeTest, FormatsDurations) {
    const std::pair<std::int64_t, const char*> seconds[] = {{0, "00:00:00"},
                                                            {3725, "01:02:05"},
                                                            {43200, "12:00:00"},
                                                            {86400, "1D 00:00:00"},
                                                            {90061, "1D 01:01:01"}};
    for (const auto& [value, text] : seconds) EXPECT_EQ(DateTimeUtils::FormatSeconds(value), text);
    const std::pair<std::int32_t, const char*> hours[] = {
        {3725, "01:02:05"}, {125, "02:05"},      {45, "00:00:45"},    {60, "01:00"},
        {59, "00:00:59"},   {86400, "24:00:00"}, {86520, "24:02:00"}, {90000, "25:00:00"}};
    for (const auto& [value, text] : hours) EXPECT_EQ(DateTimeUtils::FormatHourSeconds(value), text) << value;
}

// Guards against a second tap inside the cool-down, and a cool-down that never ends.
TEST_F(TimeTest, ClickCoolDown) {
    auto& time = TimeUtils::GetInstance();
    EXPECT_TRUE(time.LockPublicCD());
    clock.Advance(0.05);
    EXPECT_FALSE(time.LockPublicCD());
    EXPECT_TRUE(TimeUtils::GetLockPubCD());
    clock.Advance(0.05);
    EXPECT_TRUE(time.LockPublicCD());
    clock.Advance(1);
    EXPECT_FALSE(TimeUtils::PubCD());
}
