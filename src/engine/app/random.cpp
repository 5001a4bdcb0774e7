/*
 * Draws random integers and floats from one shared Mersenne Twister, holding a mutex around each
 * use of the engine so that threads can share it. Both kinds of draw advance the same sequence, so
 * repeating a run takes the same seed and the same order of calls.
 */
#include "engine/app/random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct Generator {
    std::mutex lock;
    std::mt19937 engine{std::random_device{}()};
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    auto& shared = Shared();
    const std::lock_guard guard(shared.lock);
    shared.engine.seed(seed);
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    auto& shared = Shared();
    const std::lock_guard guard(shared.lock);
    // Widened first, as max - min can exceed a signed 32-bit number. For a span of 3 the limit
    // below is 4294967295, so just the single highest draw is thrown away.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw;
    do draw = shared.engine();
    while (draw >= limit);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    auto& shared = Shared();
    std::uint32_t draw;
    {
        const std::lock_guard guard(shared.lock);
        draw = shared.engine();
    }
    // Dividing by the largest draw, not one past it, lets both ends come up.
    const double unit = static_cast<double>(draw) / static_cast<double>(std::mt19937::max());
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    // The clamp needs its lower bound first; ordering the ends here also lets `min` exceed `max`,
    // so (5, 2) draws from 2 to 5.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace engine
