#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace base {

enum class LogLevel { Info, Warning, Error };

/// The console log. Lines go to standard output (information) or standard error (warnings and
/// errors), whole, one at a time; tests may add a sink to see them.
namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view line);

/// Adds a sink that sees every line; the returned id removes it again.
int AddSink(Sink sink);
void RemoveSink(int id);

/// Keeps the console quiet (benchmarks and noisy tests); sinks still see every line.
void SetConsoleEnabled(bool enabled);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace log
}  // namespace base
