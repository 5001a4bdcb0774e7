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

bool Tween::Dead() const {
    const Tween* outer = this;
    while (outer->parent) outer = outer->parent;
    return outer->killed;
}

bool Tween::TargetAlive() {
    if (!target.IsObject() || !system->SafeMode() || ObjectTable::Find(target.object)) return true;
    system->KillForLostTarget(*this);
    return false;
}

void Tween::Advance(float delta) {
    delta *= timeScale;
    if (delayElapsed < delay) {
        delayElapsed += delta;
        if (delayElapsed < delay) return;
        delta = delayElapsed - delay;
        delayElapsed = delay;
    }
    const int count = EffectiveLoops();
    int newLoop = loop;
    float at = loopPosition + delta;
    if (duration > 0 && at >= duration) {
        const float whole = std::floor(at / duration);
        newLoop += static_cast<int>(std::min(whole, 1e9f));
        at = std::clamp(at - whole * duration, 0.0f, duration);
    }
    const bool finishes = count >= 0 && (newLoop >= count || duration <= 0);
    if (finishes) {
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
    if (autoKill && !parent) system->Kill(*this, false);
}

void Tween::Render(int loopIndex, float at) {
    if (!TargetAlive()) return;
    const bool mirrored = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float position = mirrored ? duration - at : at;
    const float progress = duration > 0 ? position / duration : (mirrored ? 0.0f : 1.0f);
    Apply(position, progress, loopIndex);
}

void Tween::Rewind() {
    loop = 0;
    loopPosition = 0;
    completed = false;
    if (started && TargetAlive()) OnRewind();
}

}  // namespace engine
