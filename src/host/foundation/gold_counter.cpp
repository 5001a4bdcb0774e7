#include "host/foundation/gold_counter.h"

#include "base/text.h"
#include "host/foundation/tools.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace host {
namespace {

constexpr __int128 Int64Max = std::numeric_limits<std::int64_t>::max();

// The step as its float text shows it, each "0" read as "1", cut to a whole number; it always
// moves at least one toward the end, so the counter cannot stall.
__int128 WholeStep(float step, bool upward) {
    const auto text = base::ReplaceAll(fmt::format("{}", std::fabs(step)), "0", "1");
    double magnitude = std::strtod(text.c_str(), nullptr);
    if (!(magnitude >= 1)) magnitude = 1;
    const __int128 whole = magnitude >= 9.2e18 ? Int64Max : static_cast<__int128>(std::trunc(magnitude));
    return upward ? whole : -whole;
}

std::int64_t ParseLabel(std::string_view text) {
    const auto digits = base::ReplaceAll(text, ",", "");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace

GoldCounter::GoldCounter(std::int64_t start, std::int64_t end, float step, bool upwardOnly)
    : current(start), end(end), step(0), upwardOnly(upwardOnly) {
    if (upwardOnly) pendingStart = start;
    if (!std::isfinite(step) || (upwardOnly && start >= end)) {
        current = end;  // no usable step: show the end at once
        return;
    }
    this->step = WholeStep(step, end >= start);
}

GoldCounter GoldCounter::Travel(std::string_view labelText, std::int64_t endNum, bool isStart, float timer) {
    const std::int64_t start = isStart ? 0 : ParseLabel(labelText);
    const auto offset = static_cast<double>(static_cast<__int128>(endNum) - start);
    const float step = timer > 0 && std::isfinite(timer) ? static_cast<float>(offset) * 0.02f / timer : NAN;
    return GoldCounter(start, endNum, step, false);
}

GoldCounter GoldCounter::Rise(std::int64_t startNum, std::int64_t endNum, float timer) {
    const __int128 offset = static_cast<__int128>(endNum) - startNum;
    const __int128 perFrame = offset / 60;  // whole units first: a rise of less than 60 takes no step
    const float step =
        timer > 0 && std::isfinite(timer) ? static_cast<float>(static_cast<double>(perFrame)) / timer : NAN;
    return GoldCounter(startNum, endNum, step, true);
}

GoldCounter::Step GoldCounter::Next() {
    if (pendingStart) {
        const auto start = *pendingStart;
        pendingStart.reset();
        return {start, false};
    }
    const bool reached = step >= 0 ? current >= end : current <= end;
    if (done || reached) {
        done = true;
        return {end, true};
    }
    if (upwardOnly) {
        current += step;  // the rising form shows the amount after its step
        return {static_cast<std::int64_t>(std::min(current, Int64Max)), false};
    }
    const auto shown = static_cast<std::int64_t>(current);
    current += step;
    return {shown, false};
}

engine::Routine GoldCounter::Run(std::function<void(const std::string&)> setText, GoldCounter counter) {
    for (;;) {
        const auto step = counter.Next();
        setText(Tools::Int2ThousandStr(step.amount));  // exact for every 64-bit amount
        if (step.last) co_return;
        co_yield engine::Seconds{0.01f};
    }
}

}  // namespace host
