#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace host {

/// A calendar date and time of day, without a zone, in 100-nanosecond ticks from
/// 0001-01-01 00:00:00: the form the scripts and the servers exchange.
struct DateTime {
    std::int64_t Ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    /// 1970-01-01 00:00:00.
    static constexpr std::int64_t EpochTicks = 621'355'968'000'000'000;

    /// Reads a calendar time as its wall-clock fields (no zone conversion).
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time);
    /// Throws ArgumentError for fields outside the calendar (years 1 to 9999, 24-hour clock).
    static DateTime FromFields(int year, int month, int day, int hour, int minute, int second);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    friend bool operator==(DateTime, DateTime) = default;
};

}  // namespace host
