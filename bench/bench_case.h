#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

/// Performs `iterations` operations and must not be optimised away (feed results into Sink).
using Body = std::function<void(std::int64_t iterations)>;

/// Both sides of a case that measures itself, in the case's unit.
struct Figures {
    double ours;
    double floor;
};

/// One measured pair: our code beside the floor, the hand-written code that does the same work.
/// `limit` is the highest acceptable ours/floor ratio.
struct Case {
    std::string name;
    double limit;
    Body ours;
    Body floor;
    /// Cases of one group also answer to a limit on their geometric mean; empty for none.
    std::string meanGroup = {};
    /// For figures that are not the time of a body, such as a peak of memory or the cost of a file
    /// at two sizes of work: runs once and measures both sides itself. `ours` and `floor` stay empty.
    std::function<Figures()> measure = {};
    /// What the two figures count, for the table.
    std::string unit = "ns/op";
};

/// The highest acceptable geometric mean of the ratios of a group.
double MeanLimit(const std::string& group);

/// Adds a group of cases; `make` runs when the benchmark starts, so setup stays out of static
/// initialisation. Returns true so that a file can register from a namespace-scope constant.
bool Register(std::function<std::vector<Case>()> make);

std::vector<Case> MakeAllCases();

/// A measurement that needs a process of its own, such as one that runs an engine runtime while
/// another case holds the process's one: it runs when the bench is started again as
/// `reelhost-bench --probe NAME` and gives its figures.
using Probe = std::function<std::vector<double>()>;
bool RegisterProbe(const std::string& name, Probe probe);
/// Runs the named probe here and prints its figures on one line; the exit code.
int RunProbe(const std::string& name);
/// Starts this program again for the named probe and reads its figures. Throws std::runtime_error
/// when the probe fails.
std::vector<double> RunProbeProcess(const std::string& name);

/// Keeps a value alive in the eyes of the optimiser.
void Sink(std::int64_t value);

}  // namespace bench
