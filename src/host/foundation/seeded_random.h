#pragma once

#include <cstdint>
#include <random>

namespace host {

/// A Mersenne Twister (MT19937) seeded with a 32-bit integer, and the draws that the game's random
/// helpers make from it. The same seed gives the same draws on every device.
class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed) : engine(static_cast<std::uint32_t>(seed)) {}

    /// A whole number in [minValue, maxValue], both bounds reachable and all values equally likely.
    /// Throws ArgumentError when max < min.
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue);
    /// [0, 1) from 53 random bits of two outputs.
    double NextDouble();
    /// [0, 1], both ends reachable: the same 53 bits scaled so that the largest is 1.
    float NextFloat();

private:
    std::uint64_t Next53Bits();

    std::mt19937 engine;
};

}  // namespace host
