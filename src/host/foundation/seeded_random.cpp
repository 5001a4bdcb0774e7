/*
 * Builds doubles, floats and ranged integers from one 53-bit draw that takes two engine outputs,
 * so adding, dropping or reordering calls changes the values that follow.
 */
#include "host/foundation/seeded_random.h"

#include "base/error.h"

#include <fmt/core.h>

#include <algorithm>

namespace host {

std::uint64_t SeededRandom::Next53Bits() {
    // 27 high bits and 26 low bits are joined, 67108864 being 2^26. Separate statements fix which
    // output comes first; inside one expression that order would be unspecified.
    const std::uint64_t high = engine() >> 5;
    const std::uint64_t low = engine() >> 6;
    return high * 67108864u + low;
}

double SeededRandom::NextDouble() {
    return static_cast<double>(Next53Bits()) * (1.0 / 9007199254740992.0);
}

float SeededRandom::NextFloat() {
    return static_cast<float>(static_cast<double>(Next53Bits()) * (1.0 / 9007199254740991.0));
}

std::int32_t SeededRandom::Range(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue < minValue)
        throw base::ArgumentError(fmt::format("Range: max {} is below min {}", maxValue, minValue));
    // 64 bits are needed because the span can reach 2^32 - 1.
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    // No draw is made here, so the sequence does not advance.
    if (span == 0) return minValue;
    // Every span, 1 included, counts its upper bound: callers pass the last valid index.
    const auto step = static_cast<std::int64_t>(NextDouble() * static_cast<double>(span + 1));
    // For 1 to 6, a draw of 0.5 gives step 3 and the result 4.
    return static_cast<std::int32_t>(minValue + std::min(step, span));
}

}  // namespace host
