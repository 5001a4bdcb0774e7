#include "bench_case.h"

#include <atomic>

namespace bench {
namespace {

std::vector<std::function<std::vector<Case>()>>& Makers() {
    static std::vector<std::function<std::vector<Case>()>> makers;
    return makers;
}

std::atomic<std::int64_t> sink;

}  // namespace

bool Register(std::function<std::vector<Case>()> make) {
    Makers().push_back(std::move(make));
    return true;
}

std::vector<Case> MakeAllCases() {
    std::vector<Case> cases;
    for (const auto& make : Makers())
        for (auto& made : make()) cases.push_back(std::move(made));
    return cases;
}

void Sink(std::int64_t value) {
    sink.fetch_add(value, std::memory_order_relaxed);
}

double MeanLimit(const std::string& group) {
    // The bindings together must be no slower than hand-written code; each one alone may be a little.
    if (group == "lua bindings") return 1.0;
    return 1e9;
}

}  // namespace bench
