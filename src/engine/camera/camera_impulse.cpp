/*
 * Keeps one shared list of impulses, each stamped with the game time of its making, and sums their
 * swings for whatever time is asked. Nothing ticks: an impulse's push follows from its age alone,
 * and spent ones are dropped when the sum is next taken.
 */
#include "engine/camera/camera_impulse.h"

#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera_math.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

struct Impulse {
    base::Vector3 velocity;
    double start = 0;
    float duration = 0;
};

// Main thread only, as the cameras that read it.
std::vector<Impulse>& Impulses() {
    static std::vector<Impulse> impulses;
    return impulses;
}

// Swings per impulse: enough to read as a knock rather than a push.
constexpr float swings = 3;

}  // namespace

void CameraImpulse::Generate(base::Vector3 velocity, float duration) {
    if (!IsFinite(velocity)) throw base::ArgumentError("an impulse's velocity must be finite");
    if (!std::isfinite(duration) || duration <= 0)
        throw base::ArgumentError("an impulse's duration must be positive and finite");
    const double now = Runtime::Exists() ? Runtime::Current().GameTime() : 0;
    Impulses().push_back({velocity, now, duration});
}

// A 0.6-second impulse 0.05 seconds old has u = 1/12, the peak of its first swing, and adds 11/12
// of its velocity. Asking twice for the same time gives the same sum.
base::Vector3 CameraImpulse::Offset(double now) {
    auto& impulses = Impulses();
    std::erase_if(impulses, [&](const Impulse& impulse) { return now - impulse.start >= impulse.duration; });
    base::Vector3 sum;
    for (const auto& impulse : impulses) {
        const float u = static_cast<float>((now - impulse.start) / impulse.duration);
        // An impulse that starts after the asked time adds nothing yet but stays in the list.
        if (u < 0) continue;
        const float swing = std::sin(u * swings * 2 * std::numbers::pi_v<float>) * (1 - u);
        sum = sum + impulse.velocity * swing;
    }
    return sum;
}

void CameraImpulse::Clear() {
    Impulses().clear();
}

// Counts spent impulses too, until Offset next clears them out.
int CameraImpulse::ActiveCount() {
    return static_cast<int>(Impulses().size());
}

}  // namespace engine
