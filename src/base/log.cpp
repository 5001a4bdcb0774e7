#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace base::log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Sink>> sinks;
    int nextId = 1;
    bool console = true;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Write(LogLevel level, std::string_view line) {
    auto& state = Shared();
    // The sinks run on copies taken outside the lock, so that a sink may log or remove itself.
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(state.mutex);
        console = state.console;
        for (const auto& [id, sink] : state.sinks) sinks.push_back(sink);
    }
    if (console) {
        // Lines that threads write at once come out whole, one after another, never interleaved.
        static std::mutex printing;
        std::lock_guard lock(printing);
        FILE* stream = level == LogLevel::Info ? stdout : stderr;
        static constexpr const char* prefixes[] = {"", "warning: ", "error: "};
        std::fprintf(stream, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(line.size()),
                     line.data());
        std::fflush(stream);
    }
    for (const auto& sink : sinks) sink(level, line);
}

int AddSink(Sink sink) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.sinks.emplace_back(state.nextId, std::move(sink));
    return state.nextId++;
}

void RemoveSink(int id) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetConsoleEnabled(bool enabled) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

}  // namespace base::log
