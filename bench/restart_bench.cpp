// A hundred in-process restarts of the packed sample while it plays (a spin request, the chat
// connection and the scripts' callbacks in flight each time). Threads and descriptors must be as
// after the first restart, and resident memory within 10% of it: the floor is the first restart's
// figure.
#include "base/log.h"
#include "bench_case.h"
#include "support/in_process_app.h"
#include "support/temp_folder.h"

#include <malloc.h>

#include <memory>
#include <stdexcept>

namespace {

struct RestartFigures {
    testing_support::ProcessUsage first, last;
};

std::shared_ptr<RestartFigures> Measure() {
    static std::shared_ptr<RestartFigures> figures;
    if (figures) return figures;
    figures = std::make_shared<RestartFigures>();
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
    figures->first = testing_support::MeasureProcess();
    for (int run = 3; run <= 101; ++run) {
        app.Restart();
        play(run);
    }
    ::malloc_trim(0);
    figures->last = testing_support::MeasureProcess();
    return figures;
}

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{
        {.name = "100 in-process restarts: resident memory",
         .limit = 1.10,
         .measure =
             [] {
                 const auto figures = Measure();
                 return bench::Figures{static_cast<double>(figures->last.residentKb),
                                       static_cast<double>(figures->first.residentKb)};
             },
         .unit = "KiB"},
        {.name = "100 in-process restarts: threads",
         .limit = 1.0,
         .measure =
             [] {
                 const auto figures = Measure();
                 return bench::Figures{static_cast<double>(figures->last.threads),
                                       static_cast<double>(figures->first.threads)};
             },
         .unit = "threads"},
        {.name = "100 in-process restarts: descriptors",
         .limit = 1.0,
         .measure =
             [] {
                 const auto figures = Measure();
                 return bench::Figures{static_cast<double>(figures->last.descriptors),
                                       static_cast<double>(figures->first.descriptors)};
             },
         .unit = "fds"},
    };
});

}  // namespace
