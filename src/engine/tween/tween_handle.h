#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Tween;

/// What every tween handle offers: settings that chain (`tween.SetEase(...).SetLoops(-1)`),
/// callbacks, playback and state. A handle knows when its tween is dead (killed, or complete
/// and killed automatically): then setters and playback do nothing, and the state reads as
/// inactive, so that code which keeps a handle need not track the tween's end.
///
/// A tween inside a sequence belongs to it: its delay and loops are fixed once placed, and it
/// plays, pauses and dies with the sequence.
template <class Self>
class TweenControls {
public:
    TweenId Id() const { return id; }
    /// Alive: not yet killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played after the delay, across loops; 0 for a dead tween.
    float Elapsed() const;
    int CompletedLoops() const;

    Self SetEase(Ease ease) const;
    Self SetEase(EaseFunction ease) const;
    /// `count` -1 loops for ever.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    Self SetDelay(float seconds) const;
    Self SetTimeScale(float scale) const;
    Self SetUpdate(UpdateType type) const;
    Self SetAutoKill(bool autoKill) const;
    Self SetTarget(TweenTarget target) const;

    Self OnStart(TweenCallback callback) const;
    Self OnUpdate(TweenCallback callback) const;
    Self OnStepComplete(TweenCallback callback) const;
    Self OnComplete(TweenCallback callback) const;
    Self OnKill(TweenCallback callback) const;

    Self Pause() const;
    Self Play() const;
    /// From the start again, delay included; plays it.
    Self Restart() const;
    /// Jumps to the end, with the callbacks on the way; nothing for endless loops.
    Self Complete() const;
    /// `complete` first jumps to the end.
    void Kill(bool complete = false) const;

    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.id == b.id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id(id) {}
    /// The live tween, or nullptr.
    Tween* Find() const;
    /// The live tween when it is not in a sequence, or nullptr (logged for a nested one).
    Tween* FindOuter(const char* operation) const;
    Self Me() const { return Self(id); }

    TweenId id;
};

/// A handle to any tween. For a tweener, SetRelative and From change how the end value reads.
class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControls(id) {}

    /// The end value is an offset from the value at the start.
    TweenHandle SetRelative(bool relative = true) const;
    /// Runs from the end value to the value found at the start.
    TweenHandle From() const;
};

/// A handle to a sequence, for building it. The builders throw ArgumentError once the
/// sequence has started, and for a tween that cannot join (started, nested, endless).
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenId id) : TweenControls(id) {}
    operator TweenHandle() const { return TweenHandle(id); }

    SequenceHandle Append(TweenHandle tween) const;
    SequenceHandle Prepend(TweenHandle tween) const;
    /// Starts with the tween placed last.
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle Insert(float at, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(TweenCallback callback) const;
    SequenceHandle InsertCallback(float at, TweenCallback callback) const;
    /// Seconds of one loop: where the next Append goes.
    float Duration() const;
};

extern template class TweenControls<TweenHandle>;
extern template class TweenControls<SequenceHandle>;

}  // namespace engine
