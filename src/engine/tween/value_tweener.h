#pragma once

#include "base/vector.h"
#include "engine/tween/tween.h"

#include <cmath>
#include <utility>

namespace engine {

namespace tween_math {

/// Exact at both ends, so that a finished tween sits on its end value to the bit.
inline float Lerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline base::Vector2 Lerp(base::Vector2 a, base::Vector2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline base::Vector3 Lerp(base::Vector3 a, base::Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline base::Color Lerp(base::Color a, base::Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
/// Along the shorter arc; `t` outside 0..1 goes on past the ends, as overshooting eases need.
base::Quaternion Lerp(base::Quaternion a, base::Quaternion b, float t);

inline float Add(float a, float b) {
    return a + b;
}
inline base::Vector2 Add(base::Vector2 a, base::Vector2 b) {
    return a + b;
}
inline base::Vector3 Add(base::Vector3 a, base::Vector3 b) {
    return a + b;
}
inline base::Color Add(base::Color a, base::Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
/// A relative rotation turns further from the start.
inline base::Quaternion Add(base::Quaternion start, base::Quaternion by) {
    return start * by;
}

/// The start and end of loop `loopIndex` of an incremental tween, which goes on from where the
/// previous loop ended. Rotations repeat instead.
template <class T>
std::pair<T, T> Shifted(T start, T end, int loopIndex) {
    if constexpr (std::is_same_v<T, base::Quaternion>) {
        return {start, end};
    } else {
        const float k = static_cast<float>(loopIndex);
        return {Lerp(start, end, k), Lerp(start, end, k + 1)};
    }
}

}  // namespace tween_math

/// Tweens a T (float, Vector2, Vector3, Quaternion, Color) from the value its getter gives at the
/// start to an end value, writing each step through its setter.
template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = base::Delegate<T()>;
    using Setter = base::Delegate<void(T)>;

    ValueTweener(Getter getter, Setter setter, T end, float duration)
        : Tweener(duration),
          setter(setter ? *setter.Target() : Write{}),
          end(end),
          getter(std::move(getter)) {}

    /// Sets the start value instead of reading it from the getter.
    void SetStart(T value) {
        start = value;
        hasStart = true;
    }

protected:
    void Startup() override {
        if (!hasStart) start = getter();
        if (relative) end = tween_math::Add(start, end);
        if (from) std::swap(start, end);
    }
    void Apply(float, float progress, int loopIndex) override { Show(progress, loopIndex); }
    void Advance(float delta) override {
        float progress;
        if (!StepWithinLoop(delta, progress)) return Tween::Advance(delta);
        if (!TargetAlive()) return;
        Show(progress, LoopIndex());
        ReportUpdate();
    }

private:
    void Show(float progress, int loopIndex) {
        const float eased = ease.Apply(progress);
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            const auto [a, b] = tween_math::Shifted(start, end, loopIndex);
            setter(tween_math::Lerp(a, b, eased));
        } else {
            setter(tween_math::Lerp(start, end, eased));
        }
    }
    void OnRewind() override { setter(start); }

    // The setter runs every frame: held as the function itself, one indirection less, and
    // first, beside the values it is given.
    using Write = typename Setter::Function;
    Write setter;
    T start{};
    T end;
    Getter getter;
    bool hasStart = false;
};

}  // namespace engine
