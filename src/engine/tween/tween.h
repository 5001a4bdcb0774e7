#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenSystem;

/// One animation over time, the common part of tweeners and sequences: delay, loops, ease,
/// time scale, callbacks and the state machine that runs them. The facility owns every tween;
/// callers reach one through a TweenHandle, which knows when it is dead.
///
/// A tween starts (reads its start values, calls OnStart) at its first update after the delay,
/// calls OnUpdate after each move, OnStepComplete at the end of each loop, OnComplete at the end
/// of the last, and OnKill when it dies. Endless loops (-1) never complete.
class Tween {
    // What every frame reads comes first, so that a running tween's work stays on few cache lines.
    float duration;
    float loopPosition = 0;
    float delayElapsed = 0;
    int loop = 0;
    bool started = false, completed = false, killed = false, playing = true;
    Tween* parent = nullptr;

public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenKind Kind() const { return kind; }
    TweenId Id() const { return id; }

    // Settings. They take effect at the next update; a nested tween's belong to its sequence.
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float timeScale = 1;
    UpdateType updateType = UpdateType::Scaled;
    /// Killed when complete; without it a complete tween stays until killed, and can restart.
    bool autoKill = true;
    TweenTarget target;
    TweenCallback onUpdate;
    EaseChoice ease;
    TweenCallback onStart, onStepComplete, onComplete, onKill;

    /// One loop, in seconds.
    float Duration() const { return duration; }
    /// Loops that run: a tween with no duration cannot loop for ever.
    int EffectiveLoops() const { return loops == 0 || (loops < 0 && duration <= 0) ? 1 : loops; }
    bool IsEndless() const { return EffectiveLoops() < 0; }
    /// Every loop, without the delay; infinite for endless loops.
    float FullDuration() const;

    bool IsStarted() const { return started; }
    bool IsPlaying() const { return playing && !completed; }
    bool IsComplete() const { return completed; }
    bool IsKilled() const { return killed; }
    bool IsNested() const { return parent != nullptr; }
    /// The sequence that holds this one at the top, or this tween itself.
    Tween& Outermost() {
        Tween* outer = this;
        while (outer->parent) outer = outer->parent;
        return *outer;
    }
    int CompletedLoops() const { return completed ? EffectiveLoops() : loop; }
    /// Seconds into the tween, after the delay.
    float Elapsed() const { return static_cast<float>(loop) * duration + loopPosition; }

protected:
    Tween(TweenKind kind, float duration) : duration(duration < 0 ? 0 : duration), kind(kind) {}

    /// Reads the start values. Runs once, at the first move.
    virtual void Startup() = 0;
    /// Shows the tween at `position` seconds into a loop (already mirrored for a yoyo's way back),
    /// `progress` being the same as a fraction of the loop.
    virtual void Apply(float position, float progress, int loopIndex) = 0;
    /// A new loop begins going forward.
    virtual void OnLoopStart() {}
    /// Back to the start values.
    virtual void OnRewind() = 0;

    /// Calls a callback, logging what it throws: the tween goes on.
    void Fire(const TweenCallback& callback, const char* name);
    /// True once this tween or the sequence holding it has been killed; every step checks it,
    /// since any callback may kill.
    bool Dead() const;
    /// False, after killing the outermost tween, when the target object is gone in safe mode.
    bool TargetAlive() { return target.object.IsNull() || CheckTarget(); }

    /// Moves a playing outermost tween on by `delta` seconds of its clock. A tweener overrides it
    /// with the common case inlined and comes here for the rest.
    virtual void Advance(float delta);
    /// The common case of a frame: started, past the delay and staying inside the loop. Moves
    /// there and gives the progress to show; false changes nothing and leaves it to Advance.
    bool StepWithinLoop(float delta, float& progress) {
        const float at = loopPosition + delta * timeScale;
        if (!started || delayElapsed < delay || !(at < duration)) return false;
        loopPosition = at;
        const bool mirrored = loopType == LoopType::Yoyo && loop % 2 == 1;
        progress = (mirrored ? duration - at : at) / duration;
        return true;
    }
    int LoopIndex() const { return loop; }
    void ReportUpdate() {
        if (onUpdate && !Dead()) Fire(onUpdate, "update");
    }

private:
    friend class TweenSystem;
    friend class Sequence;

    /// Moves to `position` seconds after the delay; how a sequence drives what it holds.
    void GoTo(float position);
    void Move(int newLoop, float at, bool finishes);
    void Render(int loopIndex, float at) {
        if (!TargetAlive()) return;
        const bool mirrored = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        const float position = mirrored ? duration - at : at;
        const float progress = duration > 0 ? position / duration : (mirrored ? 0.0f : 1.0f);
        Apply(position, progress, loopIndex);
    }
    void Rewind();
    bool CheckTarget();

    TweenKind kind;
    TweenId id;
    TweenSystem* system = nullptr;
};

/// A tween of one value through a getter and a setter; ValueTweener<T> does the arithmetic.
class Tweener : public Tween {
public:
    /// The end value is added to the start value read at the start.
    bool relative = false;
    /// Runs from the end value to the value found at the start.
    bool from = false;

protected:
    explicit Tweener(float duration) : Tween(TweenKind::Tweener, duration) {}
};

}  // namespace engine
