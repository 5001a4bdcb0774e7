#pragma once

#include <cstdint>

namespace engine {

/// The engine's process-wide random generator, for gameplay picks. Seeded from the system at
/// first use unless the start-up seeds it. Integer ranges exclude the upper bound, float ranges
/// include it.
class Random {
public:
    static void InitState(std::uint32_t seed);

    /// A number in [min, max); min when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    /// A number in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace engine
