/*
 * Creates tweens, steps the playing ones and frees them once no tween code is running. The slots
 * own the tweens, while `active` and `dead` hold plain pointers to them. Operations that can run
 * callbacks hold a Busy guard: a kill sets a flag and queues the tween, and the end of the
 * outermost guard compacts `active` and releases what is queued. Handles keep an id of slot and
 * generation, which Find turns back into a pointer. A tween inside a sequence is passed over here
 * and is reached through its sequence.
 */
#include "engine/tween/tween_system.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/tween/sequence.h"
#include "engine/tween/value_tweener.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace engine {
namespace {

TweenSystem* current = nullptr;

template <class Getter, class Setter>
void RequireAccess(const Getter& getter, const Setter& setter) {
    // Checked before Create, so a refused call takes no slot.
    if (!getter || !setter) throw base::ArgumentError("a tween needs a getter and a setter");
}

}  // namespace

/// Marks tween code as running: nothing is freed until the outermost one ends.
class TweenSystem::Busy {
public:
    explicit Busy(TweenSystem& system) : system(system) { ++system.busy; }
    ~Busy() {
        // A callback that kills a tween during Update nests a second guard: the count goes 1, 2,
        // 1, and only the drop to 0 compacts. `dirty` saves the pass over `active` when nothing
        // has left it.
        if (--system.busy == 0 && system.dirty) system.Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenSystem& system;
};

TweenSystem::TweenSystem() {
    if (!current) current = this;
}

TweenSystem::~TweenSystem() {
    // An instance made while another was current must not clear the other's pointer.
    if (current == this) current = nullptr;
}

TweenSystem& TweenSystem::Current() {
    return FrameHookSystem(current, FrameStage::Animation, [](TweenSystem& system, Runtime& runtime) {
        system.Update(runtime.DeltaTime(), runtime.UnscaledDeltaTime());
    });
}

TweenSystem* TweenSystem::Existing() {
    return current;
}

void TweenSystem::Init(bool recycle, bool safe, TweenLogLevel level) {
    // Turning recycling off leaves `spare` as it is; Create ignores its contents until recycling
    // is on again or Clear empties it.
    recycling = recycle;
    safeMode = safe;
    logLevel = level;
}

void TweenSystem::Clear() {
    Busy guard(*this);
    for (Tween* tween : active) {
        // A nested tween is not queued itself: Release reaches it through its sequence, and
        // queuing both would release its slot twice.
        if (tween->killed || tween->parent) continue;
        tween->killed = true;
        dead.push_back(tween);
    }
    dirty = true;
    // The guard is still held, so compaction comes after these lines and, with recycling off,
    // destroys the tweens instead of moving them to `spare`. When a callback calls Clear, the
    // freeing waits for the outer guard.
    recycling = false;
    safeMode = true;
    logLevel = TweenLogLevel::Default;
    spare.clear();
}

template <class T, class... A>
T& TweenSystem::Create(A&&... args) {
    std::unique_ptr<Tween> owned;
    T* made = nullptr;
    for (std::size_t i = 0; recycling && i < spare.size(); ++i) {
        const Tween& candidate = *spare[i];
        // The match must be exact, because the new object is built in the old one's storage and
        // has to fit its size and alignment.
        if (typeid(candidate) != typeid(T)) continue;
        owned = std::move(spare[i]);
        spare[i] = std::move(spare.back());
        spare.pop_back();
        // The same type in the same storage: a fresh object where the dead one was.
        owned->~Tween();
        // If the constructor throws, the storage holds no object any more. The pointer has to let
        // go of it and the memory goes back without a destructor call, or the old tween would be
        // destroyed twice.
        try {
            made = new (owned.get()) T(std::forward<A>(args)...);
        } catch (...) {
            ::operator delete(owned.release());
            throw;
        }
        break;
    }
    if (!made) {
        auto fresh = std::make_unique<T>(std::forward<A>(args)...);
        made = fresh.get();
        owned = std::move(fresh);
    }
    // Only ownership moves; the object keeps its address, so `made` stays valid.
    Register(std::move(owned));
    return *made;
}

// Slot 0 exists from the start and stays empty, so the first tween gets {1, 1}. Once that is
// released, the slot's next tween gets {1, 2}, and the old id no longer matches.
TweenId TweenSystem::Register(std::unique_ptr<Tween> tween) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    tween->id = {index, slot.generation};
    tween->system = this;
    active.push_back(tween.get());
    slot.tween = std::move(tween);
    return {index, slot.generation};
}

// The getter is only stored here. The tweener reads it in Startup, so the start value is the one
// found then, not the one at this call.
TweenHandle TweenSystem::To(base::Delegate<float()> getter, base::Delegate<void(float)> setter, float end,
                            float duration) {
    RequireAccess(getter, setter);
    return TweenHandle(Create<ValueTweener<float>>(std::move(getter), std::move(setter), end, duration).Id());
}
TweenHandle TweenSystem::To(base::Delegate<base::Vector2()> getter,
                            base::Delegate<void(base::Vector2)> setter, base::Vector2 end, float duration) {
    RequireAccess(getter, setter);
    return TweenHandle(
        Create<ValueTweener<base::Vector2>>(std::move(getter), std::move(setter), end, duration).Id());
}
TweenHandle TweenSystem::To(base::Delegate<base::Vector3()> getter,
                            base::Delegate<void(base::Vector3)> setter, base::Vector3 end, float duration) {
    RequireAccess(getter, setter);
    return TweenHandle(
        Create<ValueTweener<base::Vector3>>(std::move(getter), std::move(setter), end, duration).Id());
}
TweenHandle TweenSystem::To(base::Delegate<base::Quaternion()> getter,
                            base::Delegate<void(base::Quaternion)> setter, base::Quaternion end,
                            float duration) {
    RequireAccess(getter, setter);
    return TweenHandle(
        Create<ValueTweener<base::Quaternion>>(std::move(getter), std::move(setter), end, duration).Id());
}
TweenHandle TweenSystem::To(base::Delegate<base::Color()> getter, base::Delegate<void(base::Color)> setter,
                            base::Color end, float duration) {
    RequireAccess(getter, setter);
    return TweenHandle(
        Create<ValueTweener<base::Color>>(std::move(getter), std::move(setter), end, duration).Id());
}

TweenHandle TweenSystem::ToAlpha(const base::Delegate<base::Color()>& getter,
                                 const base::Delegate<void(base::Color)>& setter, float endAlpha,
                                 float duration) {
    // The check has to be made on the caller's delegates: the lambdas below are never empty, so
    // the check inside To would pass even without a getter.
    RequireAccess(getter, setter);
    base::Delegate<float()> alpha = [getter] { return getter().a; };
    base::Delegate<void(float)> setAlpha = [getter, setter](float value) {
        base::Color color = getter();
        color.a = value;
        setter(color);
    };
    return To(std::move(alpha), std::move(setAlpha), endAlpha, duration);
}

TweenHandle TweenSystem::Float(float from, float to, float duration, base::Delegate<void(float)> onValue) {
    if (!onValue) throw base::ArgumentError("a tween of a number needs a function to give it to");
    // There is no getter, so SetStart must follow: without it, Startup would call the empty
    // delegate.
    auto& tween = Create<ValueTweener<float>>(nullptr, std::move(onValue), to, duration);
    tween.SetStart(from);
    return TweenHandle(tween.Id());
}

SequenceHandle TweenSystem::NewSequence() {
    return SequenceHandle(Create<Sequence>().Id());
}

Tween* TweenSystem::Find(TweenId id) const {
    if (id.IsNull() || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    if (slot.generation != id.generation || !slot.tween) return nullptr;
    // Killing a sequence marks the sequence alone, so a child is judged by its outermost tween.
    return slot.tween->Outermost().killed ? nullptr : slot.tween.get();
}

// Runs tween code so that a throwing callback or setter stops its own tween and not the whole
// pass. The outermost tween is killed, since a nested one cannot be killed alone.
template <class Body>
void TweenSystem::Guarded(Tween& tween, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        base::log::Error("tween stopped: {}", e.what());
        Kill(tween.Outermost(), false);
    }
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
    Busy guard(*this);
    // Tweens made by callbacks during this pass start in the next one.
    const std::size_t count = active.size();
    // Goes by index because a callback that makes a tween can reallocate `active`. The guard holds
    // back compaction, so entries keep their places during the loop.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = active[i];
        if (tween->killed || tween->parent || !tween->IsPlaying()) continue;
        const float delta = tween->updateType == UpdateType::Scaled ? scaledDelta : unscaledDelta;
        Guarded(*tween, [tween, delta] { tween->Advance(delta); });
    }
}

void TweenSystem::Kill(Tween& tween, bool complete) {
    if (tween.parent) {
        Report(TweenLogLevel::Default, "a tween in a sequence is killed with its sequence");
        return;
    }
    if (tween.killed) return;
    Busy guard(*this);
    if (complete) Complete(tween);
    // Completing may already have killed the tween, by a callback for instance. Going on would
    // queue it in `dead` twice.
    if (tween.killed) return;
    tween.killed = true;
    dead.push_back(&tween);
    dirty = true;
    // Fired after the flag is set, so an onKill callback that kills the same tween again returns
    // at once instead of recursing.
    tween.Fire(tween.onKill, "kill");
}

void TweenSystem::Complete(Tween& tween) {
    if (tween.parent) {
        Report(TweenLogLevel::Default, "a tween in a sequence completes with its sequence");
        return;
    }
    if (tween.killed || tween.completed) return;
    if (tween.IsEndless()) {
        Report(TweenLogLevel::Default, "an endless tween cannot complete");
        return;
    }
    Busy guard(*this);
    // Counts the delay as served, then moves to the end of the last loop: with 3 loops, that is
    // loop index 2 at the full duration.
    tween.delayElapsed = tween.delay;
    Guarded(tween, [&tween] { tween.Move(tween.EffectiveLoops() - 1, tween.duration, true); });
}

void TweenSystem::Restart(Tween& tween) {
    if (tween.parent) {
        Report(TweenLogLevel::Default, "a tween in a sequence restarts with its sequence");
        return;
    }
    if (tween.killed) return;
    // Keeps the tween's memory through the writes below, even if Rewind throws and Guarded kills
    // it.
    Busy guard(*this);
    Guarded(tween, [&tween] { tween.Rewind(); });
    tween.delayElapsed = 0;
    tween.playing = true;
}

void TweenSystem::Pause(Tween& tween) {
    tween.playing = false;
}
void TweenSystem::Play(Tween& tween) {
    tween.playing = true;
}

void TweenSystem::OnNested(Tween&) {
    // The tween stays in `active` until the next compaction; until then the loops skip it by its
    // parent.
    dirty = true;
}

void TweenSystem::KillForLostTarget(Tween& tween) {
    Report(TweenLogLevel::Verbose, "a tween's target was destroyed; the tween is killed");
    Kill(tween.Outermost(), false);
}

void TweenSystem::Report(TweenLogLevel level, std::string_view message) const {
    // Relies on the order of the enumerators: at Default, Verbose messages are dropped and Default
    // ones pass; at ErrorsOnly, both are dropped.
    if (level < logLevel) return;
    switch (level) {
        case TweenLogLevel::Verbose:
            base::log::Info("tweens: {}", message);
            break;
        case TweenLogLevel::Default:
            base::log::Warning("tweens: {}", message);
            break;
        case TweenLogLevel::ErrorsOnly:
            base::log::Error("tweens: {}", message);
            break;
    }
}

// Applies `action` to the outermost live tweens, or to those of `target` when it is not null.
// Tweens that the action creates lie past `count` and are left out. The result counts tweens
// reached, not changed: an endless tween that refuses to complete still counts.
template <class Action>
int TweenSystem::ForEach(const TweenTarget* target, Action&& action) {
    Busy guard(*this);
    int reached = 0;
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = active[i];
        // Tested at each step, since an earlier action's callbacks may have killed or nested this
        // tween.
        if (tween->killed || tween->parent || (target && !(tween->target == *target))) continue;
        action(*tween);
        ++reached;
    }
    return reached;
}

int TweenSystem::Kill(TweenTarget target, bool complete) {
    return ForEach(&target, [this, complete](Tween& tween) { Kill(tween, complete); });
}
int TweenSystem::Pause(TweenTarget target) {
    return ForEach(&target, [](Tween& tween) { tween.playing = false; });
}
int TweenSystem::Play(TweenTarget target) {
    return ForEach(&target, [](Tween& tween) { tween.playing = true; });
}
int TweenSystem::Complete(TweenTarget target) {
    return ForEach(&target, [this](Tween& tween) { Complete(tween); });
}
int TweenSystem::KillAll(bool complete) {
    return ForEach(nullptr, [this, complete](Tween& tween) { Kill(tween, complete); });
}
int TweenSystem::PauseAll() {
    return ForEach(nullptr, [](Tween& tween) { tween.playing = false; });
}
int TweenSystem::PlayAll() {
    return ForEach(nullptr, [](Tween& tween) { tween.playing = true; });
}

int TweenSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(active.begin(), active.end(), [](const Tween* tween) {
        return !tween->killed && !tween->parent && tween->IsPlaying();
    }));
}

int TweenSystem::PausedCount() const {
    return static_cast<int>(std::count_if(active.begin(), active.end(), [](const Tween* tween) {
        return !tween->killed && !tween->parent && !tween->IsPlaying();
    }));
}

void TweenSystem::Compact() {
    dirty = false;
    // Nested tweens leave the list but stay alive, still owned by their slots.
    std::erase_if(active, [](const Tween* tween) { return tween->killed || tween->parent; });
    // Freeing runs no tween code, so nothing can be killed meanwhile.
    for (Tween* tween : dead) Release(*tween);
    dead.clear();
}

void TweenSystem::Release(Tween& tween) {
    // Children go first, while the sequence that lists them still exists.
    if (tween.kind == TweenKind::Sequence)
        for (Tween* child : static_cast<Sequence&>(tween).Children()) Release(*child);
    Slot& slot = slots[tween.id.index];
    // Outdates every handle to this tween before the slot can be handed out again.
    ++slot.generation;
    freeSlots.push_back(tween.id.index);
    // A recycled tween is not destroyed yet: what its callbacks hold lives on until Create reuses
    // the object or Clear empties `spare`.
    if (recycling)
        spare.push_back(std::move(slot.tween));
    else
        slot.tween.reset();
}

}  // namespace engine
