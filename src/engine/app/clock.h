#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// Where the engine's time comes from: real in the player, stepped by hand in tests.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds on a steady clock since an arbitrary start.
    virtual double MonotonicSeconds() const = 0;
    /// Calendar time, UTC.
    virtual std::chrono::system_clock::time_point Now() const = 0;
    /// The device's offset from UTC, for local calendar time.
    virtual std::chrono::minutes LocalOffset() const = 0;
    /// Milliseconds since the system started, as a signed 32-bit tick count wraps.
    std::int32_t TickCount() const {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(MonotonicSeconds() * 1000.0));
    }
    std::chrono::system_clock::time_point LocalNow() const { return Now() + LocalOffset(); }
};

class RealClock final : public Clock {
public:
    double MonotonicSeconds() const override;
    std::chrono::system_clock::time_point Now() const override;
    std::chrono::minutes LocalOffset() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    double MonotonicSeconds() const override { return seconds; }
    std::chrono::system_clock::time_point Now() const override {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(seconds));
    }
    std::chrono::minutes LocalOffset() const override { return offset; }

    void Advance(double by) { seconds += by; }
    void SetNow(std::chrono::system_clock::time_point now) { start = now - (Now() - start); }
    void SetLocalOffset(std::chrono::minutes value) { offset = value; }

private:
    // Fixed starting values, so that every run of a test sees the same times.
    double seconds = 1000.0;
    std::chrono::system_clock::time_point start{std::chrono::seconds(1700000000)};
    std::chrono::minutes offset{0};
};

}  // namespace engine
