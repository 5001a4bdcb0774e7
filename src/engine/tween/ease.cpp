/*
 * Maps a tween's progress to its eased value with one closed formula for each shape. Evaluate
 * picks the formula by enum value and hands the power and bounce shapes to small helpers, while
 * the rest are written out in its switch. Nothing here keeps state, so calls may come in any
 * order. Where an InOut shape has two branches, both must give 0.5 at the middle, or the motion
 * would jump there.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;

// Four parabolas join at height 1, which holds because n is d squared: at t = 1 / d the first
// gives n / (d * d) = 1. Each later arc is centred on the offset taken from t, dips to its added
// constant there and climbs back to 1, as the second does with 0.75 at t = 1.5 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In: f(t); Out: 1 - f(1 - t); InOut: the In half then the Out half, each over half the time.
float PowerIn(float t, int power) {
    float value = 1;
    for (int i = 0; i < power; ++i) value *= t;
    return value;
}
float PowerOut(float t, int power) {
    return 1 - PowerIn(1 - t, power);
}
// The second half mirrors the first: with power 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t =
// 0.75 gives 1 - 0.125 = 0.875.
float PowerInOut(float t, int power) {
    return t < 0.5f ? PowerIn(2 * t, power) / 2 : 1 - PowerIn(2 - 2 * t, power) / 2;
}

}  // namespace

// Progress outside 0..1 goes into the formulas as it is, and the circular ones can then take the
// root of a negative number and give NaN.
float Evaluate(Ease ease, float t) {
    // Every shape starts at 0 and ends at 1; rounding must not leave a tween short of its end.
    if (t == 0 || t == 1) return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        case Ease::InExpo:
            // At t = 0 this formula gives 2 to the power -10, about 0.001, so the exact start
            // comes from the early return above.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            // Stays below 0 until t is about 0.63: at 0.5 it is 0.338 - 0.425, about -0.088, so
            // users of the result must accept values outside 0..1.
            return (backOvershoot + 1) * t * t * t - backOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (backOvershoot + 1) * u * u * u + backOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = backOvershoot * 1.525f;
            const float u = 2 * t;
            return t < 0.5f ? u * u * ((c + 1) * u - c) / 2
                            : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            // One swing takes 0.3 of the progress. The shift by a quarter swing puts the sine at
            // -1 when t is 1, so the growing oscillation arrives at 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * (2 * pi / 4.5f))) / 2
                       : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * (2 * pi / 4.5f)) / 2 +
                             1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which is then treated as linear.
    return t;
}

}  // namespace engine
