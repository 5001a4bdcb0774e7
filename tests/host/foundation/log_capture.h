/*
 * Collects log lines in memory so that a test can count them by level or by content. Construction
 * silences the console and registers a sink, destruction undoes both, and one mutex guards the
 * list between logging threads and the counting methods.
 */
#pragma once

#include "base/log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

/// Keeps every log line written while it lives; any thread may log.
class LogCapture {
public:
    LogCapture() {
        base::log::SetConsoleEnabled(false);
        // The sink keeps a pointer to this object, which therefore must stay at its address; the
        // mutex member already rules out copying and moving.
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            const std::lock_guard lock(mutex);
            lines.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() {
        base::log::RemoveSink(sink);
        // Switches the console on whatever its state was before, so nested captures would bring
        // output back early.
        base::log::SetConsoleEnabled(true);
    }

    // Counts exactly this level, not the more severe ones.
    std::size_t Count(base::LogLevel level) const {
        const std::lock_guard lock(mutex);
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.first == level; }));
    }
    /// How many lines contain `part`.
    std::size_t Count(std::string_view part) const {
        const std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.second.find(part) != std::string::npos;
        }));
    }
    std::size_t Size() const {
        const std::lock_guard lock(mutex);
        return lines.size();
    }

private:
    // Mutable because the const counting methods lock it too.
    mutable std::mutex mutex;
    std::vector<std::pair<base::LogLevel, std::string>> lines;
    int sink = 0;
};
