// The tween facility as the scripts see it: Engine.Tween makes and finds tweens, the handles
// chain their settings, Engine.Transform has the pose shortcuts and every object KillTweens.
#include "bindings/engine/engine_bindings.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using base::Color;
using base::Delegate;
using base::Quaternion;
using base::Vector2;
using base::Vector3;
using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::SequenceHandle;
using engine::Transform;
using engine::TweenCallback;
using engine::TweenHandle;
using engine::TweenTarget;

/// The static entry of the facility: Engine.Tween.To(...), Engine.Tween.Kill(target), ...
struct TweenEntry {};

// The system is asked for at each call and not cached, so a call works on whichever one is current
// at that moment.
engine::TweenSystem& Tweens() {
    return engine::TweenSystem::Current();
}

// This and the next four functions differ only in the value type. Each needs a name of its own
// because a template argument must point to one particular function; BindTweens then joins the
// five under the script name To. The delegates arrive by value and are moved on, which spares a
// second copy.
TweenHandle ToFloat(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
    return Tweens().To(std::move(getter), std::move(setter), end, duration);
}
TweenHandle ToVector2(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 end,
                      float duration) {
    return Tweens().To(std::move(getter), std::move(setter), end, duration);
}
TweenHandle ToVector3(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 end,
                      float duration) {
    return Tweens().To(std::move(getter), std::move(setter), end, duration);
}
TweenHandle ToQuaternion(Delegate<Quaternion()> getter, Delegate<void(Quaternion)> setter, Quaternion end,
                         float duration) {
    return Tweens().To(std::move(getter), std::move(setter), end, duration);
}
TweenHandle ToColor(Delegate<Color()> getter, Delegate<void(Color)> setter, Color end, float duration) {
    return Tweens().To(std::move(getter), std::move(setter), end, duration);
}
// The end is a single number although the getter and setter carry a whole colour, and scripts
// reach it under a name of its own beside the To overloads.
TweenHandle ToAlpha(const Delegate<Color()>& getter, const Delegate<void(Color)>& setter, float end,
                    float duration) {
    return Tweens().ToAlpha(getter, setter, end, duration);
}
// Needs no getter: the start is given as from, and the values go to onValue, so nothing is read
// back from a target.
TweenHandle Float(float from, float to, float duration, Delegate<void(float)> onValue) {
    return Tweens().Float(from, to, duration, std::move(onValue));
}
SequenceHandle NewSequence() {
    return Tweens().NewSequence();
}

// The functions below test for null before they call this, so the default-constructed target does
// not reach the system through them.
TweenTarget TargetOf(Object* target) {
    return target ? TweenTarget::Of(*target) : TweenTarget{};
}
// A null target returns 0 without asking the system, so it cannot be taken for a request to kill
// everything; that is what KillAll is for. Pause, Play and Complete on a target keep the same
// rule.
std::int32_t KillOf(Object* target) {
    return target ? Tweens().Kill(TargetOf(target)) : 0;
}
// A function pointer carries no default arguments, so the optional flag takes two functions: the
// one above leaves the choice to the system's default, this one passes the script's value. KillAll
// and KillTweens are split the same way.
std::int32_t KillOfCompleting(Object* target, bool complete) {
    return target ? Tweens().Kill(TargetOf(target), complete) : 0;
}
std::int32_t PauseOf(Object* target) {
    return target ? Tweens().Pause(TargetOf(target)) : 0;
}
std::int32_t PlayOf(Object* target) {
    return target ? Tweens().Play(TargetOf(target)) : 0;
}
std::int32_t CompleteOf(Object* target) {
    return target ? Tweens().Complete(TargetOf(target)) : 0;
}
std::int32_t KillAll() {
    return Tweens().KillAll();
}
std::int32_t KillAllCompleting(bool complete) {
    return Tweens().KillAll(complete);
}
std::int32_t PauseAll() {
    return Tweens().PauseAll();
}
std::int32_t PlayAll() {
    return Tweens().PlayAll();
}
// All three settings are plain parameters without defaults, and no shorter form is bound beside
// this one.
void Init(bool recycling, bool safeMode, engine::TweenLogLevel logLevel) {
    Tweens().Init(recycling, safeMode, logLevel);
}
void Clear() {
    Tweens().Clear();
}
std::int32_t PlayingCount() {
    return Tweens().PlayingCount();
}
std::int32_t PausedCount() {
    return Tweens().PausedCount();
}

// The shared controls are members of the handles' common template base; each reaches the
// scripts through a free function of the handle type itself, calling through a reference to the
// base (g++ 12 takes a base member called on the derived object for type punning).
template <auto F>
struct Through;
// Takes a member pointer apart. C is deduced as the class that declares the member, so for a
// control inherited by TweenHandle it is the common base and not TweenHandle itself; R and A
// follow from the signature. Only const members match: a non-const one finds no definition of
// Through and fails to compile. An overloaded member cannot be named this way either, which is why
// SetEase, SetLoops and Kill have wrappers of their own further down.
template <class C, class R, class... A, R (C::*F)(A...) const>
struct Through<F> {
    // H is the handle type the scripts hold. It is a separate parameter because C names the base,
    // and the bound function must take the handle itself as its first argument.
    template <class H>
    static R Call(H& self, A... args) {
        // This implicit conversion compiles only if H is C or derives from it, so a member of an
        // unrelated class is rejected at build time.
        const C& base = self;
        // Arguments taken by value are moved on, which spares a copy of the heavier ones such as
        // callbacks.
        return (base.*F)(std::move(args)...);
    }
};

// What both handle types share, adapted where C++ overloads or defaults.
template <class H>
H EaseShape(H& h, Ease ease) {
    // SetEase accepts a named shape or a custom function. The parameter type picks the overload
    // here, since the member's name alone would be ambiguous as a template argument.
    return h.SetEase(ease);
}
template <class H>
H EaseFunction(H& h, engine::EaseFunction ease) {
    return h.SetEase(std::move(ease));
}
template <class H>
H Loops(H& h, std::int32_t count) {
    // Leaves the loop type to the default of SetLoops; LoopsOfType passes it explicitly.
    return h.SetLoops(count);
}
template <class H>
H LoopsOfType(H& h, std::int32_t count, LoopType type) {
    return h.SetLoops(count, type);
}
// Builds the target the same way as TargetOf and KillTweens do, which is what lets a tween tagged
// here be found by a later kill, pause or play on the same object. It takes a reference, so there
// is no null case as in the static functions.
template <class H>
H Target(H& h, Object& target) {
    return h.SetTarget(TweenTarget::Of(target));
}
// Returns nothing, unlike the setters, so a kill ends a chain of calls.
template <class H>
void Kill(H& h) {
    h.Kill();
}
template <class H>
void KillCompleting(H& h, bool complete) {
    h.Kill(complete);
}

// Describes the controls common to both handle types. BindTweens runs it once for TweenHandle and
// once for SequenceHandle, so a control added here appears on both under the same script name.
template <class H>
void BindControls(lua::ClassBuilder<H>& type) {
    // The builder's type depends on H, so the word template must stand before each Method and each
    // Call; without it the compiler would read the following angle bracket as a comparison.
    // Entries with two functions, such as SetEase, give scripts two overloads under one name.
    type.template Method<&EaseShape<H>, &EaseFunction<H>>("SetEase")
        .template Method<&Loops<H>, &LoopsOfType<H>>("SetLoops")
        .template Method<&Through<&H::SetDelay>::template Call<H>>("SetDelay")
        .template Method<&Through<&H::SetTimeScale>::template Call<H>>("SetTimeScale")
        .template Method<&Through<&H::SetUpdate>::template Call<H>>("SetUpdate")
        .template Method<&Through<&H::SetAutoKill>::template Call<H>>("SetAutoKill")
        .template Method<&Target<H>>("SetTarget")
        .template Method<&Through<&H::OnStart>::template Call<H>>("OnStart")
        .template Method<&Through<&H::OnUpdate>::template Call<H>>("OnUpdate")
        .template Method<&Through<&H::OnStepComplete>::template Call<H>>("OnStepComplete")
        .template Method<&Through<&H::OnComplete>::template Call<H>>("OnComplete")
        .template Method<&Through<&H::OnKill>::template Call<H>>("OnKill")
        .template Method<&Through<&H::Pause>::template Call<H>>("Pause")
        .template Method<&Through<&H::Play>::template Call<H>>("Play")
        .template Method<&Through<&H::Restart>::template Call<H>>("Restart")
        .template Method<&Through<&H::Complete>::template Call<H>>("Complete")
        .template Method<&Kill<H>, &KillCompleting<H>>("Kill")
        .template Method<&Through<&H::IsActive>::template Call<H>>("IsActive")
        .template Method<&Through<&H::IsPlaying>::template Call<H>>("IsPlaying")
        .template Method<&Through<&H::IsComplete>::template Call<H>>("IsComplete")
        .template Method<&Through<&H::Elapsed>::template Call<H>>("Elapsed")
        .template Method<&Through<&H::CompletedLoops>::template Call<H>>("CompletedLoops");
}

// Bound for single tweens only; sequences get no SetRelative. Like Kill, it comes in two forms
// because of an optional flag.
TweenHandle Relative(TweenHandle& h) {
    return h.SetRelative();
}
TweenHandle RelativeIf(TweenHandle& h, bool relative) {
    return h.SetRelative(relative);
}

// Append, Prepend, Join and Insert each come as a pair, one taking a tween and one taking a nested
// sequence, and each pair shares one script name. They return a sequence handle, so a script can
// chain the steps.
SequenceHandle AppendTween(SequenceHandle& s, TweenHandle tween) {
    return s.Append(tween);
}
SequenceHandle AppendSequence(SequenceHandle& s, SequenceHandle tween) {
    return s.Append(tween);
}
SequenceHandle PrependTween(SequenceHandle& s, TweenHandle tween) {
    return s.Prepend(tween);
}
SequenceHandle PrependSequence(SequenceHandle& s, SequenceHandle tween) {
    return s.Prepend(tween);
}
SequenceHandle JoinTween(SequenceHandle& s, TweenHandle tween) {
    return s.Join(tween);
}
SequenceHandle JoinSequence(SequenceHandle& s, SequenceHandle tween) {
    return s.Join(tween);
}
// The time comes before the tween, so a script writes Insert(0.5, tween), while the other three
// take the tween alone.
SequenceHandle InsertTween(SequenceHandle& s, float at, TweenHandle tween) {
    return s.Insert(at, tween);
}
SequenceHandle InsertSequence(SequenceHandle& s, float at, SequenceHandle tween) {
    return s.Insert(at, tween);
}

// Spreads one number over the three axes, so an end of 2 becomes {2, 2, 2}. Scripts see it as a
// second overload of TweenLocalScale beside the vector form.
TweenHandle LocalScaleUniform(Transform& t, float end, float duration) {
    return engine::TweenLocalScale(t, {end, end, end}, duration);
}
// The method form of Engine.Tween.Kill: it builds the same target from the object, but needs no
// null check because it is called on an existing one.
std::int32_t KillTweens(Object& object) {
    return Tweens().Kill(TweenTarget::Of(object));
}
std::int32_t KillTweensCompleting(Object& object, bool complete) {
    return Tweens().Kill(TweenTarget::Of(object), complete);
}

}  // namespace

// The parameter has the same name as the engine namespace. Lookup of a name before :: ignores
// variables, so engine::Component and the like still mean the namespace inside this function.
void BindTweens(lua::Namespace& engine) {
    host::RegisterEngineClass<Object>();
    host::RegisterEngineClass<Transform>();

    // The strings are the names scripts use, and the lists are written out by hand: a value added
    // to one of these C++ enums stays unknown to scripts until it is added here too.
    engine
        .Enum<Ease>("Ease", {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                             {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                             {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                             {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                             {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                             {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                             {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                             {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                             {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                             {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                             {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                             {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                             {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                             {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                             {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                             {"InOutBounce", Ease::InOutBounce}})
        .Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart},
                                     {"Yoyo", LoopType::Yoyo},
                                     {"Incremental", LoopType::Incremental}})
        .Enum<engine::UpdateType>("UpdateType", {{"Scaled", engine::UpdateType::Scaled},
                                                 {"Unscaled", engine::UpdateType::Unscaled}})
        .Enum<engine::TweenLogLevel>("TweenLogLevel", {{"Verbose", engine::TweenLogLevel::Verbose},
                                                       {"Default", engine::TweenLogLevel::Default},
                                                       {"ErrorsOnly", engine::TweenLogLevel::ErrorsOnly}});

    // TweenEntry is empty and binds static functions only, without a constructor; it merely gives
    // them a common name in the scripts. Functions listed together in one Static are overloads of
    // that name.
    engine.Class<TweenEntry>("Tween")
        .Static<&ToFloat, &ToVector2, &ToVector3, &ToQuaternion, &ToColor>("To")
        .Static<&ToAlpha>("ToAlpha")
        .Static<&Float>("Float")
        .Static<&NewSequence>("Sequence")
        .Static<&KillOf, &KillOfCompleting>("Kill")
        .Static<&KillAll, &KillAllCompleting>("KillAll")
        .Static<&PauseOf>("Pause")
        .Static<&PlayOf>("Play")
        .Static<&CompleteOf>("Complete")
        .Static<&PauseAll>("PauseAll")
        .Static<&PlayAll>("PlayAll")
        .Static<&Init>("Init")
        .Static<&Clear>("Clear")
        .Static<&PlayingCount>("PlayingCount")
        .Static<&PausedCount>("PausedCount");

    // The builder is kept in a variable because BindControls takes it by non-const reference,
    // which a temporary cannot bind to. The calls that follow add what only a single tween has.
    auto tween = engine.Class<TweenHandle>("TweenHandle");
    BindControls(tween);
    tween.Method<&Relative, &RelativeIf>("SetRelative").Method<&TweenHandle::From>("From");

    auto sequence = engine.Class<SequenceHandle>("SequenceHandle");
    BindControls(sequence);
    // What only a sequence has: tweens, nested sequences, pauses and callbacks are put in order
    // through these methods.
    sequence.Method<&AppendTween, &AppendSequence>("Append")
        .Method<&PrependTween, &PrependSequence>("Prepend")
        .Method<&JoinTween, &JoinSequence>("Join")
        .Method<&InsertTween, &InsertSequence>("Insert")
        .Method<&SequenceHandle::AppendInterval>("AppendInterval")
        .Method<&SequenceHandle::PrependInterval>("PrependInterval")
        .Method<&SequenceHandle::AppendCallback>("AppendCallback")
        .Method<&SequenceHandle::InsertCallback>("InsertCallback")
        .Method<&SequenceHandle::Duration>("Duration");

    // Classes bound with Object as their base, such as Texture2D and Material, get KillTweens from
    // here.
    engine.Class<Object>("Object").Method<&KillTweens, &KillTweensCompleting>("KillTweens");
    // The shortcuts are free functions that take the Transform first, so they can be bound as its
    // methods. RectTransform is described in BindUi with Transform as its base and shares them.
    engine.Class<Transform, engine::Component>("Transform")
        .Method<&engine::TweenLocalMove>("TweenLocalMove")
        .Method<&engine::TweenLocalMoveX>("TweenLocalMoveX")
        .Method<&engine::TweenLocalMoveY>("TweenLocalMoveY")
        .Method<&engine::TweenMove>("TweenMove")
        .Method<&engine::TweenLocalScale, &LocalScaleUniform>("TweenLocalScale")
        .Method<&engine::TweenLocalRotate>("TweenLocalRotate")
        .Method<&engine::TweenRotate>("TweenRotate");
}

}  // namespace bindings
