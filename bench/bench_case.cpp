/*
 * Gathers the benchmark's cases and probes from whatever registers them, and lets a probe run in a
 * process of its own. Registration only stores the makers; MakeAllCases calls them later and joins
 * their cases in registration order. RunProbeProcess starts the same executable with --probe and
 * parses the marked line that RunProbe prints there, so the two must agree on FiguresMark and on
 * figures separated by spaces.
 */
#include "bench_case.h"

#include <fmt/core.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

namespace bench {
namespace {

// Built on the first call, because files register from namespace-scope constants, which may be
// initialised before this file's own globals.
std::vector<std::function<std::vector<Case>()>>& Makers() {
    static std::vector<std::function<std::vector<Case>()>> makers;
    return makers;
}

std::atomic<std::int64_t> sink;

// How a probe's output marks its figures; anything the probe logs before them is skipped.
constexpr std::string_view FiguresMark = "figures: ";

std::map<std::string, Probe>& Probes() {
    static std::map<std::string, Probe> probes;
    return probes;
}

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

bool RegisterProbe(const std::string& name, Probe probe) {
    Probes()[name] = std::move(probe);
    return true;
}

int RunProbe(const std::string& name) {
    const auto found = Probes().find(name);
    if (found == Probes().end()) {
        std::fprintf(stderr, "no probe %s\n", name.c_str());
        return 2;
    }
    try {
        std::string line;
        for (const double figure : found->second()) line += fmt::format("{} ", figure);
        std::printf("%.*s%s\n", static_cast<int>(FiguresMark.size()), FiguresMark.data(), line.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "probe %s failed: %s\n", name.c_str(), e.what());
        return 1;
    }
}

std::vector<double> RunProbeProcess(const std::string& name) {
    // Names this process by number: /proc/self in the command would be resolved in the shell that
    // popen starts.
    const auto command = "/proc/" + std::to_string(::getpid()) + "/exe --probe " + name;
    const std::unique_ptr<std::FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) throw std::runtime_error("cannot start the probe " + name);
    std::string output;
    char buffer[4096];
    while (const auto read = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
    const auto at = output.rfind(FiguresMark);
    // RunProbe prints the mark only after the probe has returned, so a probe that threw ends up
    // here.
    if (at == std::string::npos) throw std::runtime_error("the probe " + name + " printed no figures");
    std::istringstream figures(output.substr(at + FiguresMark.size()));
    std::vector<double> values;
    for (double value; figures >> value;) values.push_back(value);
    return values;
}

double MeanLimit(const std::string& group) {
    // The bindings together must be no slower than hand-written code; each one alone may be a little.
    if (group == "lua bindings") return 1.0;
    // No practical limit for a group without an entry above.
    return 1e9;
}

}  // namespace bench
