#pragma once

#include "base/vector.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

/// The tween facility: it owns every tween, updates the playing ones once a frame, and finds
/// them by target. `Current()` gives the one of the running engine; it is made on first use and
/// lives as long as the runtime, which drives it in the frame's animation stage.
///
/// Callbacks may create, kill or complete any tween, their own included: a killed tween is only
/// marked until the facility is back outside all tween code, and freed then.
class TweenSystem {
public:
    /// Made by `Current()` for the runtime. One made directly (a tool, a benchmark) is driven by
    /// its maker, and is the current one while it lives if there was none.
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// Throws when the engine runtime is not running.
    static TweenSystem& Current();
    /// The facility of the running engine if it has been made, else nullptr.
    static TweenSystem* Existing();

    /// `recycling` reuses the objects of dead tweens for new ones of the same kind. `safeMode`
    /// kills a tween whose target object was destroyed, silently, before it touches the target.
    void Init(bool recycling, bool safeMode, TweenLogLevel logLevel);
    /// Destroys every tween without calling back, and returns the settings to their defaults.
    void Clear();
    bool SafeMode() const { return safeMode; }

    /// Tweens what `getter` gives to `end` over `duration` seconds through `setter`.
    TweenHandle To(base::Delegate<float()> getter, base::Delegate<void(float)> setter, float end,
                   float duration);
    TweenHandle To(base::Delegate<base::Vector2()> getter, base::Delegate<void(base::Vector2)> setter,
                   base::Vector2 end, float duration);
    TweenHandle To(base::Delegate<base::Vector3()> getter, base::Delegate<void(base::Vector3)> setter,
                   base::Vector3 end, float duration);
    TweenHandle To(base::Delegate<base::Quaternion()> getter, base::Delegate<void(base::Quaternion)> setter,
                   base::Quaternion end, float duration);
    TweenHandle To(base::Delegate<base::Color()> getter, base::Delegate<void(base::Color)> setter,
                   base::Color end, float duration);
    /// Tweens only the alpha of a colour; red, green and blue are read afresh at each step.
    TweenHandle ToAlpha(const base::Delegate<base::Color()>& getter,
                        const base::Delegate<void(base::Color)>& setter, float endAlpha, float duration);
    /// A tween of a number that belongs to nobody: `onValue` gets each step's value.
    TweenHandle Float(float from, float to, float duration, base::Delegate<void(float)> onValue);
    SequenceHandle NewSequence();

    // By target; each returns how many outermost tweens it reached.
    int Kill(TweenTarget target, bool complete = false);
    int Pause(TweenTarget target);
    int Play(TweenTarget target);
    int Complete(TweenTarget target);
    int KillAll(bool complete = false);
    int PauseAll();
    int PlayAll();

    /// Outermost live tweens that are playing, and those that are paused (or complete, kept).
    int PlayingCount() const;
    int PausedCount() const;

    /// Moves every playing tween on by its clock's seconds. The runtime calls it once a frame.
    void Update(float scaledDelta, float unscaledDelta);

    // Used by tween handles and tweens.
    Tween* Find(TweenId id) const;
    void Kill(Tween& tween, bool complete);
    void Complete(Tween& tween);
    void Restart(Tween& tween);
    void Pause(Tween& tween);
    void Play(Tween& tween);
    /// The tween was placed in a sequence, so it leaves the outermost ones.
    void OnNested(Tween& tween);
    void KillForLostTarget(Tween& tween);
    /// Logs misuse at `level`, when the log level lets it through.
    void Report(TweenLogLevel level, std::string_view message) const;

private:
    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t generation = 1;
    };
    class Busy;
    template <class T, class... A>
    T& Create(A&&... args);
    TweenId Register(std::unique_ptr<Tween> tween);
    template <class Body>
    void Guarded(Tween& tween, Body&& body);
    template <class Action>
    int ForEach(const TweenTarget* target, Action&& action);
    void Compact();
    void Release(Tween& tween);

    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null id
    std::vector<std::uint32_t> freeSlots;
    std::vector<Tween*> active;                 // outermost tweens, in the order made
    std::vector<Tween*> dead;                   // killed, waiting to be freed
    std::vector<std::unique_ptr<Tween>> spare;  // freed tweens kept for reuse while recycling
    int busy = 0;                               // tween code running; see Busy
    bool dirty = false;  // `active` holds killed or nested tweens: compact once nothing is busy
    bool recycling = false, safeMode = true;
    TweenLogLevel logLevel = TweenLogLevel::Default;
};

}  // namespace engine
