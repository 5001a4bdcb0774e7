#pragma once

#include "host/foundation/date_time.h"
#include "host/foundation/singleton.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// Date and time conversions, read from the engine's clock. "Local" is the device's wall clock;
/// the local-clock values deliberately include the zone offset, since servers rely on them.
class DateTimeUtils {
public:
    /// Milliseconds from the epoch to local now (zone offset included).
    static std::int64_t GetCurrentMillSeconds();
    static std::int64_t GetUnixTimeMilliseconds();
    static std::int64_t GetUnixTimeSeconds();
    /// The local date of a Unix time in milliseconds, by the device zone's offset in force then.
    static DateTime TimeZoneToDate(std::int64_t timeStamp);
    static DateTime AddDays(std::int32_t days);
    static DateTime AddHours(float hours);
    static DateTime AddSeconds(std::int32_t seconds);
    /// Whole seconds from the epoch, rounded half to even: to UTC now, to local now, to a date.
    static std::int64_t DateUtcNowToTimeZone();
    static std::int64_t DateNowToTimeZone();
    static std::int64_t DateToTimeZone(DateTime date);
    /// "yyyy-MM-dd HH:mm:ss" (white space allowed), else any form the invariant culture reads
    /// (invariant_date.h): "03/01/2025 08:00", "Mar 1, 2025", "2025-03-01T08:00:00Z", "8 PM". A
    /// text naming a zone gives that instant on the device's clock. Unreadable text is logged and
    /// gives the minimum date.
    static DateTime TimeStringToDate(std::string_view timeStr);
    static std::string FormatDateNow();
    /// "HH:MM:SS", or "{days}D HH:MM:SS" from 24 hours on.
    static std::string FormatSeconds(std::int64_t second);
    /// Hours counted past 24: 90000 gives "25:00:00", 125 gives "02:05".
    static std::string FormatHourSeconds(std::int32_t second);
};

/// The same conversions as a singleton that also owns the global click cool-down. Main thread.
class TimeUtils : public Singleton<TimeUtils>, public DateTimeUtils {
public:
    static inline float CoolDown = 0.1f;

    /// Whether a cool-down is running.
    static bool PubCD();
    static bool GetLockPubCD() { return PubCD(); }
    /// Grants a tap and starts a cool-down of `coolDown` seconds of real time, unless one runs.
    bool LockPublicCD();
    bool LockPublicCD(float coolDown);

private:
    static inline bool locked = false;
    static inline double lockedAt = 0;
    static inline float lockedFor = 0;
};

}  // namespace host
