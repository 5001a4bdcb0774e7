/*
 * Reads the engine clock and converts between calendar dates, Unix times and text. Dates are tick
 * counts with 10,000 ticks to the millisecond, and EpochTicks moves them to and from 1970. Local
 * and UTC readings go through the same arithmetic, so a count taken from a local date is shifted
 * by the zone offset and is not a true Unix time. The helpers at the top hold the rounding, range
 * checks and parsing that the public methods share. The cool-down lock at the end is separate and
 * runs on the monotonic clock.
 */
#include "host/foundation/time_utils.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "host/foundation/invariant_date.h"

#include <fmt/core.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <regex>

namespace host {
namespace {

const engine::Clock& Clock() {
    return engine::Runtime::Current().GetClock();
}

DateTime LocalNow() {
    return DateTime::FromTimePoint(Clock().LocalNow());
}

DateTime UtcNow() {
    return DateTime::FromTimePoint(Clock().Now());
}

// Whole seconds of a tick count, rounded half to even.
std::int64_t RoundToSeconds(std::int64_t ticks) {
    std::int64_t seconds = ticks / DateTime::TicksPerSecond;
    std::int64_t rest = ticks % DateTime::TicksPerSecond;
    // Division truncates toward zero, so a negative remainder is turned into a floor with a
    // positive rest. For -0.5 s this gives -1 with half a second left, which the tie rule below
    // then rounds to 0.
    if (rest < 0) {
        --seconds;
        rest += DateTime::TicksPerSecond;
    }
    const std::int64_t half = DateTime::TicksPerSecond / 2;
    // A tie moves up only from an odd second: 1.5 s becomes 2, and 2.5 s stays 2.
    if (rest > half || (rest == half && seconds % 2 != 0)) ++seconds;
    return seconds;
}

// The device zone's offset from UTC at a Unix time, from the zone's own history.
std::int64_t ZoneOffsetSecondsAt(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // localtime_r returns null when the year does not fit its fields; TimeZoneToDate() lets this
    // error through, and ParseFree() turns it into a failed parse.
    if (!localtime_r(&time, &local)) throw base::ArgumentError("the time is outside the zone's calendar");
    return local.tm_gmtoff;
}

constexpr std::int64_t MinUnixMs = -62'135'596'800'000;  // 0001-01-01
constexpr std::int64_t MaxUnixMs = 253'402'300'799'999;  // 9999-12-31 23:59:59.999

// Now plus count × unit ticks; a date outside 0001-01-01 .. 9999-12-31 is an argument error, so
// that no amount a script passes overflows.
constexpr std::int64_t MaxTicks = DateTime::EpochTicks + (MaxUnixMs + 1) * 10000 - 1;

DateTime AddToNow(std::int64_t count, std::int64_t unitTicks, std::string_view what) {
    const std::int64_t now = LocalNow().Ticks;
    std::int64_t ticks = 0, sum = 0;
    // The product can overflow before the range is tested: the largest 32-bit day count times the
    // ticks of a day exceeds 64 bits. Both steps are therefore checked ones.
    if (__builtin_mul_overflow(count, unitTicks, &ticks) || __builtin_add_overflow(now, ticks, &sum) ||
        sum < 0 || sum > MaxTicks)
        throw base::ArgumentError(fmt::format("{}: {} leaves the calendar", what, count));
    return {sum};
}

std::optional<DateTime> FieldsToDate(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Year 0 is a valid chrono year and needs its own test. ok() refuses month 13 or 30 February.
    // Negative fields are not tested, as the pattern in ParseExact() lets only digits through.
    if (year < 1 || year > 9999 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::FromFields(year, month, day, hour, minute, second);
}

int Group(const std::smatch& match, int index) {
    return match[index].matched ? std::stoi(match[index].str()) : 0;
}

// Takes year-month-day hour:minute:second with fixed digit counts and optional blanks around the
// separators. Text of the right shape with an impossible date also gives nothing, and the caller
// then tries ParseFree().
std::optional<DateTime> ParseExact(const std::string& text) {
    static const std::regex form(
        R"(^\s*(\d{4})\s*-\s*(\d{2})\s*-\s*(\d{2})\s+(\d{2})\s*:\s*(\d{2})\s*:\s*(\d{2})\s*$)");
    std::smatch match;
    if (!std::regex_match(text, match, form)) return std::nullopt;
    return FieldsToDate(Group(match, 1), Group(match, 2), Group(match, 3), Group(match, 4), Group(match, 5),
                        Group(match, 6));
}

// Any form the invariant culture reads. A text that names a zone gives the same instant on the
// device's own clock, so that a server's "Z" time fires when the server meant it to; one that
// names none is taken as written, on the device's clock.
std::optional<DateTime> ParseFree(const std::string& text) {
    auto read = ParseInvariantDate(text, LocalNow());
    if (!read) return std::nullopt;
    DateTime date = read->written;
    if (read->offsetSeconds) {
        // Taking the written offset away gives the UTC second, which is needed first because the
        // device's own offset depends on the instant.
        const auto utcSeconds =
            (date.Ticks - DateTime::EpochTicks) / DateTime::TicksPerSecond - *read->offsetSeconds;
        std::int64_t deviceOffset = 0;
        try {
            deviceOffset = ZoneOffsetSecondsAt(utcSeconds);
        } catch (const base::ArgumentError&) {
            return std::nullopt;
        }
        // Moves the date from the written zone to the device's. 12:00 at +02:00 on a device at
        // +08:00 is shifted by six hours and becomes 18:00.
        date.Ticks += (deviceOffset - *read->offsetSeconds) * DateTime::TicksPerSecond;
        if (date.Ticks < 0 || date.Ticks > MaxTicks) return std::nullopt;
    }
    return date;
}

}  // namespace

// Counts local wall time since 1970: on a device at +08:00 it is 28,800,000 above
// GetUnixTimeMilliseconds() at the same moment.
std::int64_t DateTimeUtils::GetCurrentMillSeconds() {
    return (LocalNow().Ticks - DateTime::EpochTicks) / 10000;
}

std::int64_t DateTimeUtils::GetUnixTimeMilliseconds() {
    return (UtcNow().Ticks - DateTime::EpochTicks) / 10000;
}

// Drops the fraction, whereas DateUtcNowToTimeZone() rounds it: at 10.7 s past the epoch this
// gives 10 and the other 11.
std::int64_t DateTimeUtils::GetUnixTimeSeconds() {
    return (UtcNow().Ticks - DateTime::EpochTicks) / DateTime::TicksPerSecond;
}

DateTime DateTimeUtils::TimeZoneToDate(std::int64_t timeStamp) {
    if (timeStamp < MinUnixMs || timeStamp > MaxUnixMs)
        throw base::ArgumentError(fmt::format("TimeZoneToDate: {} ms is outside the calendar", timeStamp));
    // Floors the seconds so that times before 1970 look up the right one: -1500 ms gives -2, and
    // -1000 ms stays -1.
    const auto seconds = timeStamp / 1000 - (timeStamp % 1000 < 0 ? 1 : 0);
    // The offset in force at that time, not the one of 1970: zones have moved since.
    return {DateTime::EpochTicks + timeStamp * 10000 +
            ZoneOffsetSecondsAt(seconds) * DateTime::TicksPerSecond};
}

DateTime DateTimeUtils::AddDays(std::int32_t days) {
    return AddToNow(days, 86400 * DateTime::TicksPerSecond, "AddDays");
}

DateTime DateTimeUtils::AddHours(float hours) {
    // Whole milliseconds, as the host always counted; NaN and infinities fail the range check.
    const double milliseconds = static_cast<double>(hours) * 3'600'000.0;
    // Written as a negated <= because a comparison with NaN is false. It has to precede llround,
    // whose result is unspecified for values that do not fit.
    if (!(std::fabs(milliseconds) <= static_cast<double>(MaxUnixMs - MinUnixMs)))
        throw base::ArgumentError(fmt::format("AddHours: {} hours leave the calendar", hours));
    return AddToNow(std::llround(milliseconds), 10000, "AddHours");
}

DateTime DateTimeUtils::AddSeconds(std::int32_t seconds) {
    return AddToNow(seconds, DateTime::TicksPerSecond, "AddSeconds");
}

std::int64_t DateTimeUtils::DateUtcNowToTimeZone() {
    return RoundToSeconds(UtcNow().Ticks - DateTime::EpochTicks);
}

std::int64_t DateTimeUtils::DateNowToTimeZone() {
    return RoundToSeconds(LocalNow().Ticks - DateTime::EpochTicks);
}

// Takes the ticks as they stand without applying a zone, so a local date gives a local count
// comparable with DateNowToTimeZone().
std::int64_t DateTimeUtils::DateToTimeZone(DateTime date) {
    return RoundToSeconds(date.Ticks - DateTime::EpochTicks);
}

// The strict form is tried first and the free one only when it fails. If both fail, the text is
// logged and a default DateTime returned; nothing is thrown for it.
DateTime DateTimeUtils::TimeStringToDate(std::string_view timeStr) {
    const std::string text(timeStr);
    if (const auto exact = ParseExact(text)) return *exact;
    if (const auto free = ParseFree(text)) return *free;
    base::log::Error(
        "PlatformManager TestCultureInfo Error: {}",
        fmt::format(
            "\n[Text] {}\n[Culture] {}\n[ShortDatePattern] {}\n[LongDatePattern] {}\n[ShortTimePattern] "
            "{}\n[LongTimePattern] {}",
            text, "Invariant", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss"));
    return DateTime{};
}

std::string DateTimeUtils::FormatDateNow() {
    const auto now = LocalNow();
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.Month(), now.Day(), now.Year(), now.Hour(),
                       now.Minute(), now.Second());
}

// Days appear only from 24 hours on: 90061 gives "1D 01:01:01", and 3661 gives "01:01:01".
std::string DateTimeUtils::FormatSeconds(std::int64_t second) {
    const auto hours = second / 3600;
    const auto minutes = second / 60 - 60 * hours;
    const auto seconds = second % 60;
    if (hours < 24) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{}D {:02}:{:02}:{:02}", hours / 24, hours % 24, minutes, seconds);
}

// Folds days into the hours and picks the form by which parts are non-zero: 90 gives "01:30", 3600
// gives "01:00:00" and 90000 gives "25:00:00".
std::string DateTimeUtils::FormatHourSeconds(std::int32_t second) {
    const int days = second / 86400;
    const int hours = second / 3600 % 24;
    const int minutes = second / 60 % 60;
    const int seconds = second % 60;
    const int allHours = 24 * days + hours;
    // Whole days with no hours left still need the long form once there are minutes: 86460 gives
    // "24:01:00", not "01:00".
    if (hours > 0 || (minutes > 0 && days > 0))
        return fmt::format("{:02}:{:02}:{:02}", allHours, minutes, seconds);
    if (minutes > 0) return fmt::format("{:02}:{:02}", minutes, seconds);
    // Reached only when hours and minutes are both zero: 5 gives "00:00:05", and 172805 gives
    // "48:00:05".
    return fmt::format("{:02}:00:{:02}", days > 0 ? allHours : 0, seconds);
}

// The lock has no timer; it expires when someone asks, so this query also clears it once lockedFor
// seconds have passed.
bool TimeUtils::PubCD() {
    // Real time, so that a paused or slowed game does not hold taps back.
    if (locked && static_cast<float>(Clock().MonotonicSeconds() - lockedAt) >= lockedFor) locked = false;
    return locked;
}

bool TimeUtils::LockPublicCD() {
    return LockPublicCD(CoolDown);
}

// Takes the lock and returns true, or returns false while an earlier one holds. A refused call
// changes neither the start nor the length, so repeated taps do not prolong the wait.
bool TimeUtils::LockPublicCD(float coolDown) {
    if (PubCD()) return false;
    locked = true;
    lockedAt = Clock().MonotonicSeconds();
    lockedFor = coolDown;
    return true;
}

}  // namespace host
