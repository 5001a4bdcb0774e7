#pragma once

#include "host/foundation/date_time.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

/// What a date text names, read the invariant way, before any zone is applied.
struct InvariantDate {
    /// The wall-clock date and time written in the text.
    DateTime written;
    /// The zone the text names, in seconds east of UTC; nothing when it names none.
    std::optional<std::int64_t> offsetSeconds;
};

/// Reads a date, a time or both in the forms the invariant culture reads, whatever the device's
/// language:
/// - numeric dates month first ("3/1/2025", "03-01-25", "3/1"), or year first ("2025-03-01",
///   "2025/3/1", "2025-03");
/// - month names and their three-letter abbreviations, in English, day before or after the month
///   ("1 March 2025", "Mar 1, 2025", "01-Mar-2025", "March 2025"), with an optional day name that
///   must agree with the date ("Saturday, 01 March 2025");
/// - times of 24 hours or with AM or PM ("08:00", "8:00:00.25", "8 PM", "12:30 AM");
/// - ISO 8601 with "T" between date and time, and a zone: "Z", "GMT", "UTC", "+hh:mm", "+hhmm".
/// A missing date is `today`'s, a missing year `today`'s year, a missing time midnight. Two-digit
/// years are 2000 to 2049 for 00 to 49 and 1950 to 1999 for 50 to 99. Anything else, including a
/// date outside the calendar, is nothing.
std::optional<InvariantDate> ParseInvariantDate(std::string_view text, DateTime today);

}  // namespace host
