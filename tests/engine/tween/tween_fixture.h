#pragma once

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

/// A running engine with its tween facility, frames stepped by hand, and the log's warnings
/// and errors collected.
class TweenTest : public ::testing::Test {
public:
    TweenTest() {
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level != base::LogLevel::Info) problems.emplace_back(line);
        });
    }
    ~TweenTest() override { base::log::RemoveSink(sink); }

    /// `count` frames of `seconds` each.
    void Frames(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime.Step();
        }
    }

    /// A float tween of `value` from its current value to `end` over `duration`, linear.
    engine::TweenHandle Tween(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }

    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::TweenSystem& tweens = engine::TweenSystem::Current();
    std::vector<std::string> problems;
    int sink = 0;
};

}  // namespace testing_support
