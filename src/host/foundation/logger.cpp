/*
 * Puts a level filter in front of a replaceable inner handler and, separately, keeps timestamped
 * lines in a bounded deque that is written to disk as a whole. The Log calls filter, format and
 * hand the line to the handler; the road to the deque is SaveLogFile, taken by the LogFormat
 * override and by the sink from FileSink. SaveLogFile just stores the line and wakes the writer,
 * so held lines reach the disk only once CreateLogFileThread has run. The deque, its limit and its
 * locks sit in a FileState whose ownership is shared with the thread callbacks.
 */
#include "host/foundation/logger.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "host/assets/asset_manager.h"
#include "lua/script_error.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace host {
namespace {

constexpr const char* WriterThreadName = "LogFile";
constexpr const char* ReaderThreadName = "LoadLogFile";
constexpr int DefaultMaxCount = 1000;
constexpr int MaxTraceChain = 20;

// One bit per level, so that a set of levels fits in one atomic word: Error gives 1 and Warning
// gives 4, and saving both makes saveTypes 5.
std::uint32_t Bit(LogType type) {
    return 1u << static_cast<unsigned>(type);
}

// The trace a script runtime attached to the exception, when it is a script error.
const std::string* ScriptTrace(const std::exception& exception) {
    if (const auto* script = dynamic_cast<const lua::ScriptError*>(&exception)) return &script->Trace();
    return nullptr;
}

std::string LocalTimeText() {
    // The fallback lets lines be stamped while no Runtime exists.
    static const engine::RealClock real;
    const engine::Clock& clock = engine::Runtime::Exists() ? engine::Runtime::Current().GetClock() : real;
    // LocalNow() already holds the device's offset, so it is shown as it stands.
    const auto seconds = std::chrono::system_clock::to_time_t(clock.LocalNow());
    // gmtime adds no offset of its own; a local-time conversion here would apply the device's
    // offset twice.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(seconds));
}

// Some platforms report the persistent root as a file URL; the log is written to the folder itself,
// never to a relative "file:" folder beside the working directory.
std::string LogFilePath() {
    constexpr std::string_view scheme = "file://";
    std::string root = AssetManager::PersistentAssetsRoot();
    if (root.starts_with(scheme)) root.erase(0, scheme.size());
    return fmt::format("{0}{1}", root, Logger::FileName);
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    static constexpr std::string_view names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    // Indexed by the enum's value, so the names must stay in the order of LogType and a new level
    // needs its name here.
    return names[static_cast<int>(type)];
}

void ConsoleLogHandler::LogFormat(LogType type, const engine::Object*, std::string_view line) {
    switch (type) {
        case LogType::Log:
            base::log::Write(base::LogLevel::Info, line);
            break;
        case LogType::Warning:
            base::log::Write(base::LogLevel::Warning, line);
            break;
        default:
            base::log::Write(base::LogLevel::Error, line);
    }
}

void ConsoleLogHandler::LogException(const std::exception& exception, const engine::Object*,
                                     std::string_view stackTrace) {
    if (stackTrace.empty())
        base::log::Error("{}", exception.what());
    else
        base::log::Error("{}\n{}", exception.what(), stackTrace);
}

// Held lines and the file. `lock` guards the lines and the wake-up; `fileLock` serialises the
// disk, and is taken before `lock` so that logging threads only wait for a copy of the lines.
struct Logger::FileState {
    explicit FileState(std::string path) : path(std::move(path)) {}

    const std::string path;
    std::mutex fileLock;
    std::mutex lock;
    // The _any variant is needed because WritePass waits with a stop token.
    std::condition_variable_any wake;
    // Guarded by `lock`. True means that the lines have changed since the writer last copied them;
    // several changes before a pass lead to a single write.
    bool pending = false;
    std::deque<std::string> lines;
    std::size_t maxCount = DefaultMaxCount;

    // The caller holds `lock`. The oldest lines go first: with a limit of 1000, a list of 1003
    // loses its first three.
    void Trim() {
        while (lines.size() > maxCount) lines.pop_front();
    }

    // Waits for a change, then writes the whole list once and returns; further writes depend on
    // the thread calling it again.
    void WritePass(OVThreadInfo& thread) {
        {
            std::unique_lock guard(lock);
            // The wait gives back the value of `pending`, so it is false only when a stop is
            // requested with nothing left to write. Lines still pending at a stop get their pass.
            if (!wake.wait(guard, thread.StopToken(), [this] { return pending; })) return;
        }
        // `lock` has been released by now. Waiting for the disk while holding it would deadlock
        // with Load, which takes `fileLock` first and `lock` second.
        const std::lock_guard disk(fileLock);
        std::string text;
        {
            const std::lock_guard guard(lock);
            // Cleared under the same lock as the copy, so a line added after the copy sets it
            // again and gets a pass of its own.
            pending = false;
            for (const auto& line : lines) text.append(line).push_back('\n');
        }
        try {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            base::WriteFileAtomically(path, text);
        } catch (const std::exception&) {
            // The next burst of lines tries again with the whole list.
        }
    }

    // Holds `fileLock` from the read to the merge. A write pass that arrives meanwhile waits there
    // and copies the lines only afterwards, so it writes the merged list and not just the new
    // lines.
    void Load() {
        try {
            const std::lock_guard disk(fileLock);
            if (!std::filesystem::exists(path)) {
                // The file is there from the first read on, empty until the writer's first pass.
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                base::WriteFileAtomically(path, std::string_view());
            }
            std::deque<std::string> older;
            {
                std::ifstream stream(path);
                // A stored message that contains line breaks comes back as several entries, each
                // counted against the limit.
                for (std::string line; std::getline(stream, line);) older.push_back(std::move(line));
            }
            const std::lock_guard guard(lock);
            // Loaded lines go in front, where Trim cuts: 900 loaded and 200 held under a limit of
            // 1000 lose the 100 oldest loaded ones.
            lines.insert(lines.begin(), older.begin(), older.end());
            Trim();
            pending = true;
            wake.notify_one();
        } catch (const std::exception& failure) {
            // Unwinding has released both locks before this runs, so a FileSink that receives the
            // line can take `lock` in SaveLogFile.
            base::log::Error("ReadLogFile Failed ErrorMsg: {}", failure.what());
        }
    }
};

// The file state is built from writeFilePath, which works because the class declares writeFilePath
// before `file`; members are initialised in that order.
Logger::Logger()
    : writeFilePath(LogFilePath()),
      file(std::make_shared<FileState>(writeFilePath)),
      logMaxCount(DefaultMaxCount) {}

Logger::Logger(std::shared_ptr<LogHandler> handler) : Logger() {
    logHandler = std::move(handler);
    logEnabled = true;
    filterLogType = LogType::Log;
}

Logger::~Logger() {
    auto& threads = OVThreadManager::GetInstance();
    // Threads are stopped by name, and another logger may have registered its own writer under the
    // same one. The comparison keeps this logger from stopping a thread it did not start.
    if (writerThread && threads.GetThreadInfo(WriterThreadName) == writerThread)
        threads.StopThread(WriterThreadName);
    // Joined without a stop request, since Load never looks at one and ends by itself.
    if (readerThread) readerThread->Join();
}

// A filter at Warning (2) passes Error (0), Assert (1) and Warning, and holds back Log (3). A
// filter at Exception would pass everything by number, so it is singled out to mean exceptions
// alone.
bool Logger::IsLogTypeAllowed(LogType type) const {
    if (!logEnabled) return false;
    if (type == LogType::Exception) return true;
    // Read once, so that both comparisons see the same value when another thread changes the
    // filter.
    const LogType filter = filterLogType;
    return filter != LogType::Exception && filter >= type;
}

// A call still running in the previous handler keeps it alive through the copy it got from
// Handler().
void Logger::SetLogHandler(std::shared_ptr<LogHandler> handler) {
    const std::lock_guard lock(handlerLock);
    logHandler = std::move(handler);
}

// A copy, so that a handler that logs again does not wait for itself.
std::shared_ptr<LogHandler> Logger::Handler() const {
    const std::lock_guard lock(handlerLock);
    return logHandler;
}

// The filter comes before the formatting, so a blocked line costs no text. Nothing is saved here:
// such a line reaches the file only if the handler writes it to base::log and a FileSink listens
// there.
void Logger::Log(LogType type, const LogMessage& message, const engine::Object* context) {
    if (!IsLogTypeAllowed(type)) return;
    const auto line = fmt::format(fmt::runtime(KNoTagFormat), message.Text());
    if (const auto handler = Handler()) handler->LogFormat(type, context, line);
}

void Logger::Log(LogType type, std::string_view tag, const LogMessage& message,
                 const engine::Object* context) {
    if (!IsLogTypeAllowed(type)) return;
    const auto line = fmt::format(fmt::runtime(KTagFormat), tag, message.Text());
    if (const auto handler = Handler()) handler->LogFormat(type, context, line);
}

// Formatting happens after the filter, so a format that does not fit its arguments throws only
// when the level is allowed.
void Logger::LogFormat(LogType type, std::string_view format, fmt::format_args args) {
    if (!IsLogTypeAllowed(type)) return;
    const auto line = fmt::vformat(format, args);
    if (const auto handler = Handler()) handler->LogFormat(type, nullptr, line);
}

void Logger::Log(const LogMessage& message) {
    Log(LogType::Log, message);
}

void Logger::Log(std::string_view tag, const LogMessage& message, const engine::Object* context) {
    Log(LogType::Log, tag, message, context);
}

void Logger::LogWarning(std::string_view tag, const LogMessage& message, const engine::Object* context) {
    Log(LogType::Warning, tag, message, context);
}

void Logger::LogError(std::string_view tag, const LogMessage& message, const engine::Object* context) {
    Log(LogType::Error, tag, message, context);
}

void Logger::LogFormat(LogType type, const engine::Object* context, std::string_view line) {
    if (IsLogTypeAllowed(type)) {
        if (const auto handler = Handler()) handler->LogFormat(type, context, line);
    }
    SaveLogFile(type, line);
}

// Only the outermost exception decides whether script traces are added; a plain exception around a
// script error keeps the given trace alone. `reported` refers to the caller's exception and must
// not outlive this call.
void Logger::LogException(const std::exception& exception, const engine::Object* context,
                          std::string_view stackTrace) {
    if (!logEnabled) return;
    ReportedException reported{exception, std::string(stackTrace)};
    if (ScriptTrace(exception)) {
        SetStackTracesString(reported, fmt::format("Script stack trace:\n{}\n\nStack trace:\n{}",
                                                   GetAllExceptionStackTrace(exception), stackTrace));
    }
    if (const auto handler = Handler()) handler->LogException(exception, context, reported.stackTrace);
}

void Logger::SetStackTracesString(ReportedException& reported, std::string value) {
    reported.stackTrace = std::move(value);
}

// Collects from the outside in and then reverses: an outer trace "B" around an inner "A" gives
// "A", an empty line, then "B".
std::string Logger::GetAllExceptionStackTrace(const std::exception& exception) {
    std::vector<std::string> traces;
    std::vector<std::exception_ptr> holders;  // keep each inner exception alive while it is read
    const std::exception* current = &exception;
    // The cap also ends a chain that loops back on itself through several exceptions.
    while (current && traces.size() < MaxTraceChain) {
        const auto* trace = ScriptTrace(*current);
        if (!trace) break;
        traces.push_back(*trace);
        const auto* nested = dynamic_cast<const std::nested_exception*>(current);
        if (!nested || !nested->nested_ptr()) break;
        holders.push_back(nested->nested_ptr());
        const std::exception* inner = nullptr;
        try {
            std::rethrow_exception(holders.back());
        } catch (const std::exception& caught) {
            inner = &caught;
        } catch (...) {
            // Not a std::exception: it carries no script trace, so the chain ends here.
        }
        if (inner == current) break;
        current = inner;
    }
    std::reverse(traces.begin(), traces.end());
    // Empty traces are dropped only after the walk, so a script error without text does not hide
    // those nested in it, though it counts towards the cap.
    std::erase_if(traces, [](const std::string& trace) { return trace.empty(); });
    std::string joined;
    for (const auto& trace : traces) {
        if (!joined.empty()) joined += "\n\n";
        joined += trace;
    }
    return joined;
}

// base::log has no separate assert or exception level here: whatever is neither Info nor Warning
// is saved under Error, and so needs the Error bit in saveTypes.
base::log::Sink Logger::FileSink() {
    return [this](base::LogLevel level, std::string_view line) {
        const LogType type = level == base::LogLevel::Info      ? LogType::Log
                             : level == base::LogLevel::Warning ? LogType::Warning
                                                                : LogType::Error;
        SaveLogFile(type, line);
    };
}

// A bad count throws before anything changes. Held lines are cut at once; the file follows with
// the next write pass.
void Logger::SetLogMaxCount(int count) {
    if (count < 1) throw base::ArgumentError(fmt::format("LogMaxCount must be at least 1, not {}", count));
    logMaxCount = count;
    const std::lock_guard lock(file->lock);
    file->maxCount = static_cast<std::size_t>(count);
    file->Trim();
}

void Logger::AddSaveLogType(LogType type) {
    saveTypes |= Bit(type);
}

bool Logger::IsSaveLogType(LogType type) const {
    return (saveTypes & Bit(type)) != 0;
}

// Needs both the flag and the level's bit, and both start out unset. A warning "disk low" is
// stored as the local time followed by "(Warning): disk low".
void Logger::SaveLogFile(LogType type, std::string_view text) {
    if (!saveFileFlag || !IsSaveLogType(type)) return;
    auto line = fmt::format("{0}({1}): {2}", LocalTimeText(), LogTypeName(type), text);
    {
        const std::lock_guard lock(file->lock);
        file->lines.push_back(std::move(line));
        file->Trim();
        // Set under the lock the writer tests it with; otherwise the change could fall between its
        // test and its sleep, and the wake-up would be lost.
        file->pending = true;
    }
    file->wake.notify_one();
}

void Logger::CreateLogFileThread() {
    // The callback holds the state and not the logger, so a pass still running when the logger
    // goes keeps valid data.
    writerThread = OVThreadManager::GetInstance().CreateThread(
        WriterThreadName, true, [state = file](OVThreadInfo& thread) { state->WritePass(thread); });
}

void Logger::ReadLogFile() {
    base::log::Info("{}", writeFilePath);
    readerThread = OVThreadManager::GetInstance().CreateThread(
        ReaderThreadName, false, [state = file](OVThreadInfo&) { state->Load(); });
}

// Waits for a write in progress. The held lines stay, so the next pass creates the file again with
// them.
void Logger::RemoveLogFile() {
    const std::lock_guard disk(file->fileLock);
    std::error_code ignored;
    std::filesystem::remove(writeFilePath, ignored);
}

}  // namespace host
