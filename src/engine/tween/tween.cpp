/*
 * Runs the life of one tween through delay, start, loops, completion and rewind. Advance turns a
 * frame's seconds into a loop and a position for an outermost tween, and GoTo does so from an
 * absolute position for one held by a sequence. Apart from a short path for steps inside a loop,
 * both end in Move, which renders and fires the callbacks in order. A callback may kill the tween,
 * so Dead is checked before going on.
 */
#include "engine/tween/tween.h"

#include "base/log.h"
#include "engine/scene/object_table.h"
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Loops crossed in one move whose ends are each shown and reported; past this a tiny loop
// under a long frame skips to where it should be instead of stalling the frame.
constexpr int maxReportedCrossings = 64;

}  // namespace

// Three loops of 0.5 seconds give 1.5. EffectiveLoops turns endless loops of no length into one,
// so infinity comes only with a positive duration.
float Tween::FullDuration() const {
    const int count = EffectiveLoops();
    return count < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(count);
}

void Tween::Fire(const TweenCallback& callback, const char* name) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        base::log::Error("tween {} callback failed: {}", name, e.what());
    }
}

// The killed flag of the outermost tween speaks for everything nested in it.
bool Tween::Dead() const {
    const Tween* outer = this;
    while (outer->parent) outer = outer->parent;
    return outer->killed;
}

bool Tween::CheckTarget() {
    if (!system->SafeMode() || ObjectTable::Find(target.object)) return true;
    system->KillForLostTarget(*this);
    return false;
}

void Tween::Advance(float delta) {
    delta *= timeScale;
    if (delayElapsed < delay) {
        delayElapsed += delta;
        if (delayElapsed < delay) return;
        // Time beyond the delay is carried over: with delay 1, 0.9 elapsed and a step of 0.3, the
        // tween moves on by 0.2.
        delta = delayElapsed - delay;
        delayElapsed = delay;
    }
    float at = loopPosition + delta;
    if (started && at < duration) [[likely]] {
        // Within the loop: no start, no loop end, no completion to report.
        loopPosition = at;
        Render(loop, at);
        if (onUpdate && !Dead()) Fire(onUpdate, "update");
        return;
    }
    const int count = EffectiveLoops();
    int newLoop = loop;
    if (duration > 0 && at >= duration) {
        // With duration 1, a position of 3.3 crosses 3 loops and leaves 0.3. The cap keeps the
        // count convertible to int, and the clamp takes up rounding in the remainder.
        const float whole = std::floor(at / duration);
        newLoop += static_cast<int>(std::min(whole, 1e9f));
        at = std::clamp(at - whole * duration, 0.0f, duration);
    }
    const bool finishes = count >= 0 && (newLoop >= count || duration <= 0);
    if (finishes) {
        // Completion shows the end of the last loop, not the start of one more: 3 loops finish at
        // index 2.
        newLoop = count - 1;
        at = duration;
    }
    Move(newLoop, at, finishes);
}

void Tween::GoTo(float position) {
    const int count = EffectiveLoops();
    if (count >= 0 && position >= FullDuration()) {
        Move(count - 1, duration, true);
        return;
    }
    position = std::max(position, 0.0f);
    const int newLoop = duration > 0 ? static_cast<int>(position / duration) : 0;
    const float at = std::clamp(position - static_cast<float>(newLoop) * duration, 0.0f, duration);
    Move(newLoop, at, false);
}

void Tween::Move(int newLoop, float at, bool finishes) {
    if (!started) {
        started = true;
        Startup();
        Fire(onStart, "start");
        if (Dead()) return;
    }
    // A move through all of 3 loops reports two step completions here; the third comes with the
    // completion below.
    for (int crossed = 0; loop < newLoop; ++crossed) {
        if (crossed < maxReportedCrossings) {
            Render(loop, duration);
            if (Dead()) return;
            Fire(onStepComplete, "step complete");
            if (Dead()) return;
        }
        ++loop;
        OnLoopStart();
        if (Dead()) return;
    }
    // Only a sequence running backwards moves what it holds back across loops.
    loop = std::min(loop, newLoop);
    loopPosition = at;
    Render(loop, at);
    if (Dead()) return;
    Fire(onUpdate, "update");
    if (Dead()) return;
    if (!finishes) {
        completed = false;
        return;
    }
    if (completed) return;
    completed = true;
    Fire(onStepComplete, "step complete");
    if (Dead()) return;
    Fire(onComplete, "complete");
    if (Dead()) return;
    // A sequence keeps pointers to its children and may run them again, so a nested tween outlives
    // its completion.
    if (autoKill && !parent) system->Kill(*this, false);
}

void Tween::Rewind() {
    loop = 0;
    loopPosition = 0;
    completed = false;
    // `started` stays set, so a later Move does not repeat Startup or onStart. A tween that never
    // started has no start values to go back to.
    if (started && TargetAlive()) OnRewind();
}

}  // namespace engine
