// A hundred in-process restarts of the packed sample while it plays (a spin request, the chat
// connection and the scripts' callbacks in flight each time). Threads and descriptors must be as
// after the first restart, and resident memory within 10% of it: the floor is the first restart's
// figure. The app runs in a probe process of its own, as it needs the process's one engine runtime.
#include "bench_case.h"
#include "support/in_process_app.h"
#include "support/temp_folder.h"

#include <malloc.h>

#include <stdexcept>

namespace {

constexpr const char* ProbeName = "restarts";

std::vector<double> RestartFigures() {
    testing_support::TempFolder folder;
    testing_support::InProcessApp app(folder.Path(), REELHOST_PACK, REELHOST_SAMPLE);
    const auto play = [&](int run) {
        if (!app.UntilPlaying(run))
            throw std::runtime_error("restart " + std::to_string(run) + " did not play:\n" + app.Log());
    };
    play(1);
    app.Restart();
    play(2);
    ::malloc_trim(0);
    const auto first = testing_support::MeasureProcess();
    for (int run = 3; run <= 102; ++run) {
        app.Restart();
        play(run);
    }
    ::malloc_trim(0);
    const auto last = testing_support::MeasureProcess();
    return {static_cast<double>(last.residentKb),  static_cast<double>(first.residentKb),
            static_cast<double>(last.threads),     static_cast<double>(first.threads),
            static_cast<double>(last.descriptors), static_cast<double>(first.descriptors)};
}

const bool probe = bench::RegisterProbe(ProbeName, RestartFigures);

/// The probe runs once for the three cases.
bench::Figures Pair(std::size_t index) {
    static std::vector<double> figures;
    if (figures.empty()) figures = bench::RunProbeProcess(ProbeName);
    if (figures.size() != 6) throw std::runtime_error("the restart probe gave the wrong number of figures");
    return {figures[index * 2], figures[index * 2 + 1]};
}

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{
        {.name = "100 in-process restarts: resident memory",
         .limit = 1.10,
         .measure = [] { return Pair(0); },
         .unit = "KiB"},
        {.name = "100 in-process restarts: threads",
         .limit = 1.0,
         .measure = [] { return Pair(1); },
         .unit = "threads"},
        {.name = "100 in-process restarts: descriptors",
         .limit = 1.0,
         .measure = [] { return Pair(2); },
         .unit = "fds"},
    };
});

}  // namespace
