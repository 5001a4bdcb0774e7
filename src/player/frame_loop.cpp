#include "player/frame_loop.h"

#include "base/log.h"
#include "engine/app/runtime.h"

#include <atomic>
#include <csignal>
#include <thread>

namespace player {

static std::atomic<bool> stopRequested{false};

static void OnSignal(int) {
    stopRequested = true;
}

void RunFrames(engine::Runtime& runtime, std::optional<double> seconds) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const auto& clock = runtime.GetClock();
    const double start = clock.MonotonicSeconds();
    double nextFrame = start;
    while (!runtime.QuitRequested() && !stopRequested) {
        if (seconds && clock.MonotonicSeconds() - start >= *seconds) break;
        runtime.Step();
        // Sleep off the rest of the frame; a late frame starts the next one at once.
        const int rate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : 60;
        nextFrame += 1.0 / rate;
        const double now = clock.MonotonicSeconds();
        if (nextFrame < now) nextFrame = now;
        std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - now));
    }
    if (stopRequested) base::log::Info("stopping on a signal");
}

}  // namespace player
