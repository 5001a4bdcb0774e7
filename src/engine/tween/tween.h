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
    EaseChoice ease;
    float timeScale = 1;
    UpdateType updateType = UpdateType::Scaled;
    /// Killed when complete; without it a complete tween stays until killed, and can restart.
    bool autoKill = true;
    TweenTarget target;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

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
    bool TargetAlive();

    float duration;

private:
    friend class TweenSystem;
    friend class Sequence;

    /// Moves a playing outermost tween on by `delta` seconds of its clock.
    void Advance(float delta);
    /// Moves to `position` seconds after the delay; how a sequence drives what it holds.
    void GoTo(float position);
    void Move(int newLoop, float at, bool finishes);
    void Render(int loopIndex, float at);
    void Rewind();

    TweenKind kind;
    TweenId id;
    TweenSystem* system = nullptr;
    Tween* parent = nullptr;
    bool started = false, completed = false, killed = false, playing = true;
    float delayElapsed = 0;
    int loop = 0;
    float loopPosition = 0;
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
