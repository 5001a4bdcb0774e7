// Runs every registered case, ours and floor interleaved in the same run, and prints one table.
// Exit code 1 when a case, or the geometric mean, is over its limit.
#include "base/log.h"
#include "bench_case.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int rounds = 31;

double Seconds(const bench::Body& body, std::int64_t iterations) {
    const auto start = Clock::now();
    body(iterations);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Enough iterations for a batch of about 3 ms, so timer resolution does not matter.
std::int64_t Calibrate(const bench::Case& c) {
    std::int64_t iterations = 1000;
    while (Seconds(c.ours, iterations) < 0.003 && iterations < (std::int64_t{1} << 32)) iterations *= 2;
    return iterations;
}

struct Result {
    double ours, floor;
};

// Alternates the order each round so that neither side always runs on a warmer cache; the
// fastest batch of each side is the one least disturbed by the rest of the machine.
Result Measure(const bench::Case& c) {
    const std::int64_t iterations = Calibrate(c);
    double ours = 1e9, floor = 1e9;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            ours = std::min(ours, Seconds(c.ours, iterations));
            floor = std::min(floor, Seconds(c.floor, iterations));
        } else {
            floor = std::min(floor, Seconds(c.floor, iterations));
            ours = std::min(ours, Seconds(c.ours, iterations));
        }
    }
    const double perOp = 1e9 / static_cast<double>(iterations);
    return {ours * perOp, floor * perOp};
}

// A case with figures of its own measures them itself; the others are timed here.
Result Run(const bench::Case& c) {
    if (!c.measure) return Measure(c);
    const auto figures = c.measure();
    return {figures.ours, figures.floor};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        fmt::print(
            "usage: reelhost-bench [NAME-PART]\nRuns the benchmark cases (those whose name contains "
            "NAME-PART).\n");
        return 0;
    }
    base::log::SetConsoleEnabled(false);
    // A case that needs a process of its own (an engine runtime of its own) runs this program again.
    if (argc > 2 && std::strcmp(argv[1], "--probe") == 0) return bench::RunProbe(argv[2]);
    const std::string filter = argc > 1 ? argv[1] : "";
    const auto cases = bench::MakeAllCases();

    fmt::print("{:<40} {:>12} {:>12} {:<8} {:>7} {:>6}  {}\n", "case", "ours", "floor", "unit", "ratio",
               "limit", "");
    bool allOk = true;
    std::map<std::string, std::pair<double, int>> means;  // group -> sum of log ratios, count
    int count = 0;
    for (const auto& c : cases) {
        if (c.name.find(filter) == std::string::npos) continue;
        Result result{};
        try {
            result = Run(c);
        } catch (const std::exception& e) {
            // One broken case must not hide the others' figures.
            allOk = false;
            ++count;
            fmt::print("{:<40} failed: {}\n", c.name, e.what());
            continue;
        }
        const double ratio = result.ours / result.floor;
        const bool ok = ratio <= c.limit;
        allOk = allOk && ok;
        if (!c.meanGroup.empty()) {
            means[c.meanGroup].first += std::log(ratio);
            ++means[c.meanGroup].second;
        }
        ++count;
        fmt::print("{:<40} {:>12.1f} {:>12.1f} {:<8} {:>7.2f} {:>6.2f}  {}\n", c.name, result.ours,
                   result.floor, c.unit, ratio, c.limit, ok ? "ok" : "MISS");
    }
    if (count == 0) {
        fmt::print("no case matches '{}'\n", filter);
        return 2;
    }
    for (const auto& [group, sum] : means) {
        const double mean = std::exp(sum.first / sum.second);
        const double limit = bench::MeanLimit(group);
        const bool meanOk = mean <= limit;
        allOk = allOk && meanOk;
        fmt::print("{:<40} {:>12} {:>12} {:<8} {:>7.2f} {:>6.2f}  {}\n", "geometric mean, " + group, "", "",
                   "", mean, limit, meanOk ? "ok" : "MISS");
    }
    return allOk ? 0 : 1;
}
