/*
 * Lets callers steer tweens through ids instead of pointers. Every call looks the tween up again,
 * so a handle may outlive its tween: the shared controls then do nothing and the queries give
 * false or 0. Setters return the handle for chaining. Calls that build a sequence are stricter and
 * throw when the sequence or the joining tween is dead, since skipping one would leave a timeline
 * with a piece missing.
 */
#include "engine/tween/tween_handle.h"

#include "base/error.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_tweener.h"

#include <fmt/core.h>

namespace engine {

template <class Self>
Tween* TweenControls<Self>::Find() const {
    TweenSystem* system = TweenSystem::Existing();
    return system ? system->Find(id) : nullptr;
}

// Used for operations that a nested tween must refuse, because its sequence fixed its start and
// end when it was placed and now drives it. A nested tween gives a report and null, while a dead
// one gives null without a report.
template <class Self>
Tween* TweenControls<Self>::FindOuter(const char* operation) const {
    Tween* tween = Find();
    if (tween && tween->IsNested()) {
        TweenSystem::Existing()->Report(
            TweenLogLevel::Default, fmt::format("{} ignored: the tween belongs to a sequence", operation));
        return nullptr;
    }
    return tween;
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Find() != nullptr;
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const Tween* tween = Find();
    return tween && tween->IsPlaying();
}
// False once the tween is gone, so one that completed and was killed by autoKill does not read as
// complete. Keeping it alive after the end takes SetAutoKill(false).
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    const Tween* tween = Find();
    return tween && tween->IsComplete();
}
template <class Self>
float TweenControls<Self>::Elapsed() const {
    const Tween* tween = Find();
    return tween ? tween->Elapsed() : 0.0f;
}
template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    const Tween* tween = Find();
    return tween ? tween->CompletedLoops() : 0;
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease) const {
    // Replaces the whole choice: a function or curve left in place would win over the shape in
    // EaseChoice::Apply. Easing leaves the length alone, so nested tweens accept it too.
    if (Tween* tween = Find()) tween->ease = {ease, {}, {}};
    return Me();
}
template <class Self>
Self TweenControls<Self>::SetEase(EaseFunction ease) const {
    // The curve is cleared because it would win over the function. The shape is kept, and applies
    // again if the function given is empty.
    if (Tween* tween = Find()) tween->ease = {tween->ease.ease, std::move(ease), {}};
    return Me();
}
template <class Self>
Self TweenControls<Self>::SetLoops(int count, LoopType type) const {
    if (Tween* tween = FindOuter("SetLoops")) {
        // Any negative count becomes -1, so -5 also means endless. A count of 0 is stored as it is
        // and runs as one loop through EffectiveLoops.
        tween->loops = count < 0 ? -1 : count;
        tween->loopType = type;
    }
    return Me();
}
template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) const {
    if (Tween* tween = FindOuter("SetDelay")) tween->delay = seconds < 0 ? 0 : seconds;
    return Me();
}
// A scale of 0 or less holds the tween where it is, delay included, while it still counts as
// playing.
template <class Self>
Self TweenControls<Self>::SetTimeScale(float scale) const {
    if (Tween* tween = FindOuter("SetTimeScale")) tween->timeScale = scale < 0 ? 0 : scale;
    return Me();
}
template <class Self>
Self TweenControls<Self>::SetUpdate(UpdateType type) const {
    if (Tween* tween = FindOuter("SetUpdate")) tween->updateType = type;
    return Me();
}
template <class Self>
Self TweenControls<Self>::SetAutoKill(bool autoKill) const {
    if (Tween* tween = FindOuter("SetAutoKill")) tween->autoKill = autoKill;
    return Me();
}
template <class Self>
Self TweenControls<Self>::SetTarget(TweenTarget target) const {
    if (Tween* tween = Find()) tween->target = target;
    return Me();
}

// The callback setters replace the earlier callback instead of adding to it. They use Find, so
// they work on nested tweens as well, whose callbacks fire as the sequence moves them.
template <class Self>
Self TweenControls<Self>::OnStart(TweenCallback callback) const {
    if (Tween* tween = Find()) tween->onStart = std::move(callback);
    return Me();
}
template <class Self>
Self TweenControls<Self>::OnUpdate(TweenCallback callback) const {
    if (Tween* tween = Find()) tween->onUpdate = std::move(callback);
    return Me();
}
template <class Self>
Self TweenControls<Self>::OnStepComplete(TweenCallback callback) const {
    if (Tween* tween = Find()) tween->onStepComplete = std::move(callback);
    return Me();
}
template <class Self>
Self TweenControls<Self>::OnComplete(TweenCallback callback) const {
    if (Tween* tween = Find()) tween->onComplete = std::move(callback);
    return Me();
}
template <class Self>
Self TweenControls<Self>::OnKill(TweenCallback callback) const {
    if (Tween* tween = Find()) tween->onKill = std::move(callback);
    return Me();
}

// Playback belongs to the outermost tween, so these controls go through FindOuter. Existing() can
// be used without a check here, as the tween was just found through it.
template <class Self>
Self TweenControls<Self>::Pause() const {
    if (Tween* tween = FindOuter("Pause")) TweenSystem::Existing()->Pause(*tween);
    return Me();
}
template <class Self>
Self TweenControls<Self>::Play() const {
    if (Tween* tween = FindOuter("Play")) TweenSystem::Existing()->Play(*tween);
    return Me();
}
template <class Self>
Self TweenControls<Self>::Restart() const {
    if (Tween* tween = FindOuter("Restart")) TweenSystem::Existing()->Restart(*tween);
    return Me();
}
template <class Self>
Self TweenControls<Self>::Complete() const {
    if (Tween* tween = FindOuter("Complete")) TweenSystem::Existing()->Complete(*tween);
    return Me();
}
template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    if (Tween* tween = FindOuter("Kill")) TweenSystem::Existing()->Kill(*tween, complete);
}

// The member templates are defined in this source file, so other sources link only against the two
// handle types instantiated here. A further handle type needs its own line.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

TweenHandle TweenHandle::SetRelative(bool relative) const {
    Tween* tween = Find();
    // The kind is checked before the cast because a sequence is a Tween but not a Tweener; on a
    // sequence the call changes nothing.
    if (tween && tween->Kind() == TweenKind::Tweener) static_cast<Tweener*>(tween)->relative = relative;
    return *this;
}

TweenHandle TweenHandle::From() const {
    Tween* tween = Find();
    if (tween && tween->Kind() == TweenKind::Tweener) static_cast<Tweener*>(tween)->from = true;
    return *this;
}

namespace {

// The cast has no kind check of its own and relies on a SequenceHandle carrying the id of a
// Sequence.
Sequence& Open(Tween* tween) {
    if (!tween) throw base::ArgumentError("the sequence is dead");
    return static_cast<Sequence&>(*tween);
}

// With no tween system there is nothing to find, so the handle counts as dead and throws as well.
Tween& Joining(const TweenHandle& handle) {
    TweenSystem* system = TweenSystem::Existing();
    Tween* tween = system ? system->Find(handle.Id()) : nullptr;
    if (!tween) throw base::ArgumentError("a dead tween cannot join a sequence");
    return *tween;
}

}  // namespace

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    // Open runs before Joining, so when both are dead the error names the sequence.
    Open(Find()).Append(Joining(tween));
    return *this;
}
SequenceHandle SequenceHandle::Prepend(TweenHandle tween) const {
    Open(Find()).Prepend(Joining(tween));
    return *this;
}
SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    // Joins the last tween placed, not the last callback or interval: after a tween at 2 and an
    // interval of 1, the joining tween still goes to 2.
    Open(Find()).Join(Joining(tween));
    return *this;
}
SequenceHandle SequenceHandle::Insert(float at, TweenHandle tween) const {
    Open(Find()).Insert(at, Joining(tween));
    return *this;
}
SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    Open(Find()).AppendInterval(seconds);
    return *this;
}
SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    Open(Find()).PrependInterval(seconds);
    return *this;
}
SequenceHandle SequenceHandle::AppendCallback(TweenCallback callback) const {
    Open(Find()).AppendCallback(std::move(callback));
    return *this;
}
SequenceHandle SequenceHandle::InsertCallback(float at, TweenCallback callback) const {
    Open(Find()).InsertCallback(at, std::move(callback));
    return *this;
}
// The length of one loop as built so far, without delay or further loops: a tween of 2 seconds and
// an interval of 1 give 3.
float SequenceHandle::Duration() const {
    const Tween* tween = Find();
    return tween ? tween->Duration() : 0.0f;
}

}  // namespace engine
