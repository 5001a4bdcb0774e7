// 1,000 endless float tweens moved on by one frame, beside a plain loop that keeps the same loop
// positions and writes the same eased values into the same floats: the difference is what the
// facility adds (state machine, delegates, callbacks checks).
#include "bench_case.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_tweener.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int count = 1000;
constexpr float duration = 0.75f;
constexpr float frame = 1.0f / 60;

struct Floats {
    std::vector<float> values = std::vector<float>(count);
    std::vector<float> positions = std::vector<float>(count);
    engine::TweenSystem tweens;

    Floats() {
        for (auto& value : values)
            tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1, duration).SetLoops(-1);
        tweens.Update(frame, frame);  // the starts
    }
};

const bool registered = bench::Register([] {
    auto floats = std::make_shared<Floats>();
    return std::vector<bench::Case>{{
        "tweens: 1,000 floats, one frame",
        3.0,
        [floats](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i) floats->tweens.Update(frame, frame);
            bench::Sink(static_cast<std::int64_t>(floats->values.front() * 1000));
        },
        [floats](std::int64_t iterations) {
            auto& values = floats->values;
            auto& positions = floats->positions;
            for (std::int64_t i = 0; i < iterations; ++i) {
                for (int k = 0; k < count; ++k) {
                    float at = positions[k] + frame;
                    if (at >= duration) at -= std::floor(at / duration) * duration;
                    positions[k] = at;
                    values[k] = engine::tween_math::Lerp(
                        0.0f, 1.0f, engine::Evaluate(engine::Ease::OutQuad, at / duration));
                }
            }
            bench::Sink(static_cast<std::int64_t>(values.front() * 1000));
        },
    }};
});

}  // namespace
