/*
 * Reads real time from the system: a steady clock for durations, the calendar clock and the time
 * zone for dates.
 */
#include "engine/app/clock.h"

#include <ctime>

namespace engine {

double RealClock::MonotonicSeconds() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::chrono::system_clock::time_point RealClock::Now() const {
    return std::chrono::system_clock::now();
}

std::chrono::minutes RealClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // `tm_gmtoff` counts seconds east of UTC, so 19800 gives 330 minutes.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

}  // namespace engine
