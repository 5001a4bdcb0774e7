/*
 * Converts between a single tick count and calendar fields, using the chrono calendar for dates
 * and plain remainders for the time of day. Both conversions into ticks count from 1970 and add
 * EpochTicks to move the origin to year 1. The readers store nothing and recompute their field
 * from the ticks on each call, so the tick count is the only state.
 */
#include "host/foundation/date_time.h"

#include "base/error.h"

#include <fmt/core.h>

namespace host {
namespace {

using Days = std::chrono::sys_days;

constexpr std::int64_t TicksPerDay = DateTime::TicksPerSecond * 86400;

std::chrono::year_month_day DateOf(const DateTime& date) {
    const auto sinceEpoch = date.Ticks - DateTime::EpochTicks;
    // Integer division rounds towards zero, so a moment before 1970 that is not midnight needs one
    // day less. One tick before the epoch gives 0 from the division and a remainder of -1, hence
    // day -1, which is 1969-12-31.
    const auto days = sinceEpoch / TicksPerDay - (sinceEpoch % TicksPerDay < 0 ? 1 : 0);
    return std::chrono::year_month_day(Days(std::chrono::days(days)));
}

std::int64_t TicksOfDay(const DateTime& date) {
    // EpochTicks is a whole number of days, so midnight falls on multiples of TicksPerDay from
    // either origin. Adding a day before the second remainder keeps the result in [0, TicksPerDay)
    // for negative ticks too.
    return ((date.Ticks % TicksPerDay) + TicksPerDay) % TicksPerDay;
}

}  // namespace

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point time) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    // Rounds down, not towards zero, so times before 1970 also land on the tick at or before them.
    return {EpochTicks + std::chrono::floor<Tick>(time.time_since_epoch()).count()};
}

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused. Second 60 is refused as
    // well: there are no leap seconds here.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        throw base::ArgumentError(fmt::format("{}-{}-{} {}:{}:{} is not a time of the calendar", year, month,
                                              day, hour, minute, second));
    const auto days = Days(date).time_since_epoch().count();
    // Builds up from days to seconds, in 64 bits. For 1970-01-02 01:00:00 it is (1 * 24 + 1) * 60
    // * 60 = 90000 seconds after the epoch, then scaled to ticks.
    return {EpochTicks + ((static_cast<std::int64_t>(days) * 24 + hour) * 60 + minute) * 60 * TicksPerSecond +
            static_cast<std::int64_t>(second) * TicksPerSecond};
}

int DateTime::Year() const {
    return static_cast<int>(DateOf(*this).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(*this).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(*this).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(*this) / TicksPerSecond / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(TicksOfDay(*this) / TicksPerSecond / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(*this) / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    // A millisecond is 10000 ticks; the finer part is cut off, not rounded.
    return static_cast<int>(TicksOfDay(*this) / 10000 % 1000);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(),
                       Second());
}

}  // namespace host
