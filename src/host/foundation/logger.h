#pragma once

#include "base/log.h"
#include "host/foundation/ov_thread_manager.h"

#include <fmt/core.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Object;
}

namespace host {

/// Log levels in the order of their values: a filter at a level lets that level and every lower one through.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

/// Where a Logger passes what its filter lets through.
class LogHandler {
public:
    virtual ~LogHandler() = default;
    virtual void LogFormat(LogType type, const engine::Object* context, std::string_view line) = 0;
    /// `stackTrace` is the trace reported with the exception, script frames included when known.
    virtual void LogException(const std::exception& exception, const engine::Object* context,
                              std::string_view stackTrace) = 0;
};

/// The console log as a handler: errors, asserts and exceptions as errors, warnings as warnings,
/// the rest as information.
class ConsoleLogHandler final : public LogHandler {
public:
    void LogFormat(LogType type, const engine::Object* context, std::string_view line) override;
    void LogException(const std::exception& exception, const engine::Object* context,
                      std::string_view stackTrace) override;
};

/// The text of a logged value: "Null" for a null pointer, numbers in the invariant form.
class LogMessage {
public:
    LogMessage(std::nullptr_t) : text("Null") {}
    LogMessage(const char* value) : text(value ? value : "Null") {}
    LogMessage(std::string_view value) : text(value) {}
    LogMessage(const std::string& value) : text(value) {}
    template <class T>
    requires std::is_arithmetic_v<T> LogMessage(T value);

    const std::string& Text() const { return text; }

private:
    std::string text;
};

/// An exception as a handler reports it: the exception and the stack trace shown with it. Our
/// exceptions carry no trace of their own, so the trace travels beside them and can be replaced.
struct ReportedException {
    const std::exception& exception;
    std::string stackTrace;
};

/// A level filter in front of an inner handler that can also keep the lines of chosen levels in
/// "OVLogMsg.log" in the persistent data folder. The file is rewritten whole by the background
/// thread "LogFile" after every burst of new lines; logging threads never wait for the disk.
/// Any thread may log; the thread operations belong to the main thread.
class Logger final : public LogHandler {
public:
    static constexpr std::string_view FileName = "OVLogMsg.log";
    /// The lines handed to the inner handler: a message alone, and a tag with its message.
    static constexpr std::string_view KNoTagFormat = "{0}";
    static constexpr std::string_view KTagFormat = "{0}: {1}";

    /// Disabled, no inner handler.
    Logger();
    /// Enabled, letting every level through to `handler`.
    explicit Logger(std::shared_ptr<LogHandler> handler);
    /// Stops the file threads that this logger started.
    ~Logger() override;
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Filter.
    bool IsLogTypeAllowed(LogType type) const;
    void SetLogEnabled(bool enabled) { logEnabled = enabled; }
    bool LogEnabled() const { return logEnabled; }
    void SetFilterLogType(LogType type) { filterLogType = type; }
    LogType FilterLogType() const { return filterLogType; }
    void SetLogHandler(std::shared_ptr<LogHandler> handler);

    // Front.
    void Log(LogType type, const LogMessage& message, const engine::Object* context = nullptr);
    void Log(LogType type, std::string_view tag, const LogMessage& message,
             const engine::Object* context = nullptr);
    void Log(const LogMessage& message);
    void Log(std::string_view tag, const LogMessage& message, const engine::Object* context = nullptr);
    void LogWarning(std::string_view tag, const LogMessage& message, const engine::Object* context = nullptr);
    void LogError(std::string_view tag, const LogMessage& message, const engine::Object* context = nullptr);
    /// The caller's format ("{0}" style) filled with its arguments and passed on as it stands, with
    /// no tag and no line format around it. A format that its arguments do not fit fails to the
    /// caller with fmt::format_error.
    void LogFormat(LogType type, std::string_view format, fmt::format_args args);

    // Sink: the line goes to the inner handler when the filter allows it and to the file whatever
    // the filter says.
    void LogFormat(LogType type, const engine::Object* context, std::string_view line) override;
    /// Exceptions ignore the level filter and never go to the file. Script traces found along the
    /// nested chain are put in front of `stackTrace`.
    void LogException(const std::exception& exception, const engine::Object* context = nullptr,
                      std::string_view stackTrace = {}) override;
    /// The script traces along `exception`'s nested chain, innermost first, one empty line apart;
    /// the walk ends at the first exception without one, and after 20.
    static std::string GetAllExceptionStackTrace(const std::exception& exception);
    /// Replaces the trace that the exception is reported with.
    static void SetStackTracesString(ReportedException& reported, std::string value);

    /// A sink for base::log that keeps the engine's lines in the file (the console has them already).
    /// It refers to this logger: remove it with base::log::RemoveSink before the logger goes.
    base::log::Sink FileSink();

    // File.
    /// Lines kept, in memory and in the file; at least 1 (ArgumentError otherwise).
    void SetLogMaxCount(int count);
    int LogMaxCount() const { return logMaxCount; }
    void SetSaveFileFlag(bool flag) { saveFileFlag = flag; }
    bool SaveFileFlag() const { return saveFileFlag; }
    void AddSaveLogType(LogType type);
    bool IsSaveLogType(LogType type) const;
    void SaveLogFile(LogType type, std::string_view text);
    const std::string& WriteFilePath() const { return writeFilePath; }

    /// Starts the writer thread "LogFile".
    void CreateLogFileThread();
    /// Loads the file's lines, older than any held now, on the one-shot thread "LoadLogFile".
    void ReadLogFile();
    void RemoveLogFile();

private:
    struct FileState;
    std::shared_ptr<LogHandler> Handler() const;

    const std::string writeFilePath;
    std::shared_ptr<FileState> file;
    std::atomic<int> logMaxCount;
    std::atomic<std::uint32_t> saveTypes{0};
    std::atomic<bool> saveFileFlag{false};
    std::atomic<bool> logEnabled{false};
    std::atomic<LogType> filterLogType{LogType::Error};
    mutable std::mutex handlerLock;
    std::shared_ptr<LogHandler> logHandler;
    std::shared_ptr<OVThreadInfo> writerThread;
    std::shared_ptr<OVThreadInfo> readerThread;
};

template <class T>
requires std::is_arithmetic_v<T> LogMessage::LogMessage(T value) : text(fmt::format("{}", value)) {}

}  // namespace host
