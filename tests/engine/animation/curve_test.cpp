// Keyframed curves: the cubic between keys, the held ends, stepped keys and key order.
#include "engine/animation/curve.h"

#include "base/error.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Curve;

constexpr float Infinity = std::numeric_limits<float>::infinity();

}  // namespace

// Guards against tangents read per segment instead of per second, or ends that extrapolate.
TEST(Curve, EvaluatesTheCubicThatTheKeysSlopesDraw) {
    struct Case {
        const char* what;
        Curve curve;
        float time, value;
    };
    const Case cases[] = {
        {"linear middle", Curve::Linear(0, 0, 2, 10), 1, 5},
        {"flat ends: smoothstep", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"flat ends over 4 s", Curve::EaseInOut(0, 0, 4, 1), 1, 0.15625f},
        {"slope 2 per second leaving 0", Curve({{0, 0, 0, 2}, {1, 0, 0, 0}}), 0.5f, 0.25f},
        {"before the first key", Curve::Linear(1, 3, 2, 5), 0, 3},
        {"after the last key", Curve::Linear(1, 3, 2, 5), 9, 5},
        {"stepped out tangent", Curve({{0, 1, 0, Infinity}, {1, 4, 0, 0}}), 0.9f, 1},
        {"stepped reaches the next key", Curve({{0, 1, 0, Infinity}, {1, 4, 0, 0}}), 1, 4},
        {"a single key", Curve({{3, 7, 0, 0}}), -5, 7},
        {"no keys", Curve(), 1, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5) << c.what;
}

// Guards against keys out of time order (as a template may list them) drawing a wrong curve.
TEST(Curve, KeysAreKeptInTimeOrder) {
    Curve curve({{2, 20, 10, 10}, {0, 0, 10, 10}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_EQ(curve.AddKey({1, 0, 0, 0}), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(curve.Key(2).time, 2);
    EXPECT_THROW(curve.Key(3), base::ArgumentError);
}
