#pragma once

#include "base/delegate.h"

#include <memory>

namespace engine {

/// The shapes a tween's progress can take. In speeds up from rest, Out slows down to rest, InOut
/// does both; Back overshoots, Elastic springs and Bounce bounces at the resting end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// A script's or caller's own ease: progress in 0..1 to eased progress.
using EaseFunction = base::Delegate<float(float)>;

/// An ease drawn as a curve, for the animation system's curves to plug into tweens.
class EaseCurve {
public:
    virtual ~EaseCurve() = default;
    virtual float Evaluate(float progress) const = 0;
};

/// The eased progress of `progress` (0..1, not clamped). Single precision throughout, so that
/// every platform gives the same values.
float Evaluate(Ease ease, float progress);

/// How one tween eases: a built-in shape, or a function, or a curve (the last set wins).
struct EaseChoice {
    Ease ease = Ease::OutQuad;
    EaseFunction function;
    std::shared_ptr<const EaseCurve> curve;

    float Apply(float progress) const {
        if (curve) return curve->Evaluate(progress);
        if (function) return function(progress);
        return Evaluate(ease, progress);
    }
};

}  // namespace engine
