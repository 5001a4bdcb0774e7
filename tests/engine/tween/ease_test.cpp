/*
 * Checks the engine's easing functions against separately written closed forms. A table pairs
 * eases with formulas; one test compares engine::Evaluate with them at interior times to within
 * 2e-6, and the next takes just the eases from the same table and requires exactly 0 and 1 at the
 * ends. A new ease needs a row there to be covered by both. The last test leaves the table aside
 * and checks which source EaseChoice::Apply uses when several are set.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::Ease;

// A double here would make the lambdas that use it return double, and those no longer convert to
// Shape's function pointer; the float arguments to std::pow matter for the same reason.
constexpr float pi = std::numbers::pi_v<float>;

float Bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return 7.5625f * (t - 1.5f / 2.75f) * (t - 1.5f / 2.75f) + 0.75f;
    if (t < 2.5f / 2.75f) return 7.5625f * (t - 2.25f / 2.75f) * (t - 2.25f / 2.75f) + 0.9375f;
    return 7.5625f * (t - 2.625f / 2.75f) * (t - 2.625f / 2.75f) + 0.984375f;
}

struct Shape {
    Ease ease;
    float (*formula)(float);
};

// Each family by its closed form; the In/Out/InOut relations are written out rather than derived,
// so that a wrong mirror in the code shows.
const Shape shapes[] = {
    {Ease::Linear, [](float t) { return t; }},
    {Ease::InSine, [](float t) { return 1 - std::cos(t * pi / 2); }},
    {Ease::OutSine, [](float t) { return std::sin(t * pi / 2); }},
    {Ease::InOutSine, [](float t) { return -(std::cos(pi * t) - 1) / 2; }},
    {Ease::InQuad, [](float t) { return t * t; }},
    {Ease::OutQuad, [](float t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }},
    {Ease::InCubic, [](float t) { return t * t * t; }},
    {Ease::OutCubic, [](float t) { return 1 - std::pow(1 - t, 3.0f); }},
    {Ease::InOutCubic, [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }},
    {Ease::InQuart, [](float t) { return t * t * t * t; }},
    {Ease::OutQuart, [](float t) { return 1 - std::pow(1 - t, 4.0f); }},
    {Ease::InOutQuart,
     [](float t) { return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2; }},
    {Ease::InQuint, [](float t) { return std::pow(t, 5.0f); }},
    {Ease::OutQuint, [](float t) { return 1 - std::pow(1 - t, 5.0f); }},
    {Ease::InOutQuint,
     [](float t) { return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2; }},
    {Ease::InExpo, [](float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }},
    {Ease::OutExpo, [](float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }},
    {Ease::InOutExpo,
     [](float t) {
         // Without this, t = 0 would give 2^-10 / 2, about 0.0005, instead of 0.
         if (t == 0 || t == 1) return t;
         return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](float t) { return std::sqrt(1 - std::pow(t - 1, 2.0f)); }},
    {Ease::InOutCirc,
     [](float t) {
         return t < 0.5f ? (1 - std::sqrt(1 - std::pow(2 * t, 2.0f))) / 2
                         : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
     }},
    {Ease::InBack, [](float t) { return 2.70158f * t * t * t - 1.70158f * t * t; }},
    {Ease::OutBack,
     [](float t) { return 1 + 2.70158f * std::pow(t - 1, 3.0f) + 1.70158f * std::pow(t - 1, 2.0f); }},
    {Ease::InOutBack,
     [](float t) {
         // The larger overshoot makes up for each half being scaled by 1/2; at t = 0.25 the result
         // is about -0.1, below the start.
         const float c = 1.70158f * 1.525f;
         return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                         : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    {Ease::InElastic,
     [](float t) {
         if (t == 0 || t == 1) return t;
         return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
     }},
    {Ease::OutElastic,
     [](float t) {
         if (t == 0 || t == 1) return t;
         return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
     }},
    {Ease::InOutElastic,
     [](float t) {
         if (t == 0 || t == 1) return t;
         const float c = 2 * pi / 4.5f;
         // Both halves meet at 0.5: there the sine's argument is -1.125 * c, which is -pi / 2, so
         // the first gives 1 / 2 and the second -1 / 2 + 1.
         return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                         : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
     }},
    {Ease::InBounce, [](float t) { return 1 - Bounce(1 - t); }},
    {Ease::OutBounce, [](float t) { return Bounce(t); }},
    {Ease::InOutBounce,
     [](float t) { return t < 0.5f ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2; }},
};

}  // namespace

// Guards against a wrong constant, a swapped In/Out or a misplaced InOut half in any family.
TEST(Ease, MatchesEachClosedFormAtKnownPoints) {
    // Times on both sides of 0.5 reach both InOut halves; 0.5 itself takes the second.
    const float points[] = {0.1f, 0.25f, 0.5f, 0.6f, 0.75f, 0.9f};
    for (const auto& [ease, formula] : shapes)
        for (const float t : points)
            EXPECT_NEAR(engine::Evaluate(ease, t), formula(t), 2e-6f)
                << "ease " << static_cast<int>(ease) << " at " << t;
}

// A finished tween must sit exactly on its end value and a fresh one on its start.
TEST(Ease, StartsAtZeroAndEndsAtOneExactly) {
    for (const auto& shape : shapes) {
        EXPECT_EQ(engine::Evaluate(shape.ease, 0), 0.0f) << static_cast<int>(shape.ease);
        EXPECT_EQ(engine::Evaluate(shape.ease, 1), 1.0f) << static_cast<int>(shape.ease);
    }
}

// The chosen hook wins over the built-in shape: a curve over a function over the enumeration.
TEST(Ease, CustomFunctionAndCurveReplaceTheShape) {
    struct Half : engine::EaseCurve {
        float Evaluate(float t) const override { return t / 2; }
    };
    // At 0.25 the function gives 0.75, where InQuad would give 0.0625.
    engine::EaseChoice choice{Ease::InQuad, [](float t) { return 1 - t; }, nullptr};
    EXPECT_EQ(choice.Apply(0.25f), 0.75f);
    // The function stays set and would give 0.5 at 0.5, so 0.25 rules it out.
    choice.curve = std::make_shared<Half>();
    EXPECT_EQ(choice.Apply(0.5f), 0.25f);
}
