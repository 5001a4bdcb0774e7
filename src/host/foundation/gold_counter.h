#pragma once

#include "engine/routines/routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// The amounts an animated coin counter shows on its way from one amount to another. Each step's
/// size goes through its own float text with every "0" read as "1" (a step of 20 moves by 21, of
/// 0.05 by 1), as players know the counters. Whatever the amounts and the timer, the counter ends
/// on the end amount: the arithmetic cannot overflow, a step always moves toward the end, and a
/// timer that is not a positive finite number shows the end at once.
class GoldCounter {
public:
    /// Counts either way from the label's text (commas ignored, 0 when unreadable), or from 0 when
    /// `isStart`, in steps of offset × 0.02 / timer.
    static GoldCounter Travel(std::string_view labelText, std::int64_t endNum, bool isStart, float timer);
    /// Counts upward only from `startNum`, in steps of (offset / 60) / timer; shows the start first.
    static GoldCounter Rise(std::int64_t startNum, std::int64_t endNum, float timer);

    struct Step {
        std::int64_t amount;
        bool last;
    };
    /// The next amount to show; after the last one it keeps answering the end.
    Step Next();

    /// Shows each amount through `setText` as grouped text, 0.01 s apart, until the end.
    static engine::Routine Run(std::function<void(const std::string&)> setText, GoldCounter counter);

private:
    GoldCounter(std::int64_t start, std::int64_t end, float step, bool upwardOnly);

    __int128 current;
    std::int64_t end;
    __int128 step;
    bool upwardOnly;
    std::optional<std::int64_t> pendingStart;  // the rising form shows its start first
    bool done = false;
};

}  // namespace host
