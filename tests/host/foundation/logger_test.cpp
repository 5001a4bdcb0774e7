/*
 * Checks the logger from the call through level filter and handler to the log file and exception
 * traces. A recorder stands in for the handler and keeps what is forwarded, while file tests wait
 * for the background writer and compare the whole file. A manual clock fixes the time stamps.
 * Forwarding and storing are separate paths: a line can reach the handler without being kept for
 * the file.
 */
#include "host/foundation/logger.h"

#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "lua/script_error.h"
#include "support/temp_folder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using host::Logger;
using host::LogType;

namespace {

// Copies the text of each call, because the views passed in need not outlive it.
struct Recorder : host::LogHandler {
    std::vector<std::pair<LogType, std::string>> lines;
    std::vector<std::pair<std::string, std::string>> exceptions;  // what(), reported trace

    void LogFormat(LogType type, const engine::Object*, std::string_view line) override {
        lines.emplace_back(type, line);
    }
    void LogException(const std::exception& exception, const engine::Object*,
                      std::string_view trace) override {
        exceptions.emplace_back(exception.what(), trace);
    }
};

// 2025-03-01 08:00:00 UTC, shown at UTC+2.
constexpr std::int64_t March2025 = 1740816000;

// Members are built in this order and destroyed in reverse: the runtime needs the clock, and the
// platform takes its path from the folder.
struct LoggerTest : ::testing::Test {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.persistent = folder / "files"}};
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    void SetUp() override {
        // 08:00 UTC plus the two-hour offset gives the 10:00:00 seen in the expected file lines.
        clock.SetNow(std::chrono::system_clock::time_point(std::chrono::seconds(March2025)));
        clock.SetLocalOffset(std::chrono::hours(2));
        engine::Platform::Install(&platform);
    }
    void TearDown() override {
        // The thread manager is shared by the whole process, so it is destroyed after each test to
        // keep threads from carrying over into the next, and before the platform is uninstalled.
        host::OVThreadManager::GetInstance().Destroy();
        engine::Platform::Install(nullptr);
    }

    // The writer runs on its own thread; the file is replaced whole, so polling sees old or new.
    static std::string WaitForFile(const std::string& path, std::string_view expected) {
        std::string text;
        // Waits about five seconds at most, 500 polls of 10 ms. On a timeout the last text read is
        // returned, so the failed comparison shows what the file held.
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(path)) text = base::ReadFileText(path);
            if (text == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }
};

TEST_F(LoggerTest, PassesOnlyLevelsAtOrBelowTheFilter) {
    const std::pair<LogType, std::vector<LogType>> cases[] = {
        {LogType::Log, {LogType::Log, LogType::Warning, LogType::Error}},
        {LogType::Warning, {LogType::Warning, LogType::Error}},
        {LogType::Error, {LogType::Error}},
        {LogType::Exception, {}},
    };
    for (const auto& [filter, passed] : cases) {
        // All cases share one recorder, so lines of the previous filter must go first.
        recorder->lines.clear();
        Logger logger(recorder);
        logger.SetFilterLogType(filter);
        logger.Log("plain");
        logger.LogWarning("Tag", "warned");
        logger.LogError("Tag", "failed");
        std::vector<LogType> seen;
        for (const auto& line : recorder->lines) seen.push_back(line.first);
        EXPECT_EQ(seen, passed) << static_cast<int>(filter);
        // Exceptions pass under every filter in the table, even where no ordinary level does.
        EXPECT_TRUE(logger.IsLogTypeAllowed(LogType::Exception));
    }
    // Without a handler nothing is allowed, not even exceptions.
    Logger disabled;
    EXPECT_FALSE(disabled.IsLogTypeAllowed(LogType::Exception));
}

TEST_F(LoggerTest, ForwardsLinesWithTagAndMessageText) {
    Logger logger(recorder);
    logger.Log(nullptr);
    // A typed null pointer may select another overload than nullptr does; both must print "Null"
    // and not read through the pointer.
    logger.Log(static_cast<const char*>(nullptr));
    logger.Log("Net", 2.5);
    // This number is 2 to the power of 53 plus 1, which a double cannot represent, so a detour
    // through floating point would change the last digit.
    logger.Log(LogType::Warning, "Shop", std::int64_t{9007199254740993});
    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Log, "Null"},
        {LogType::Log, "Null"},
        {LogType::Log, "Net: 2.5"},
        {LogType::Warning, "Shop: 9007199254740993"},
    };
    EXPECT_EQ(recorder->lines, expected);
}

// Guards against the caller's own format being wrapped in a line format or a tag, and against it
// slipping past the level filter.
TEST_F(LoggerTest, LogFormatPassesTheCallersFormatFilledAndFiltered) {
    Logger logger(recorder);
    logger.SetFilterLogType(LogType::Warning);
    const int coins = 5;
    const std::string shop = "Shop";
    // The placeholders are numbered in reverse of the argument order, which shows that indexes are
    // honoured. The next call is below the Warning filter and must leave no trace.
    logger.LogFormat(LogType::Warning, "{1} sold {0} coins", fmt::make_format_args(coins, shop));
    logger.LogFormat(LogType::Log, "{0}", fmt::make_format_args(coins));
    const std::vector<std::pair<LogType, std::string>> expected = {{LogType::Warning, "Shop sold 5 coins"}};
    EXPECT_EQ(recorder->lines, expected);
    // Only argument 0 exists, so the bad index raises to the caller.
    EXPECT_THROW(logger.LogFormat(LogType::Error, "{2}", fmt::make_format_args(coins)), std::runtime_error);
}

// Guards against a file that keeps one line fewer than asked (none at all for a bound of 1), and
// against lines held without bound while nothing writes them.
TEST_F(LoggerTest, KeepsTheNewestLinesOfStoredLevelsInTheFile) {
    Logger logger(recorder);
    // Limit, save flag and stored level are all set before the first line, since they decide what
    // is kept for the file.
    logger.SetLogMaxCount(3);
    logger.SetSaveFileFlag(true);
    logger.AddSaveLogType(LogType::Error);
    // No writer runs yet, so the lines are held in memory. With a bound of 3, failures 1 and 2
    // give way to 3, 4 and 5.
    for (int i = 1; i <= 5; ++i) logger.LogFormat(LogType::Error, nullptr, fmt::format("failure {}", i));
    logger.LogFormat(LogType::Warning, nullptr, "only forwarded");
    // The handler gets all five errors and the warning: neither the bound nor the stored levels
    // affect forwarding.
    EXPECT_EQ(recorder->lines.size(), 6u);

    logger.CreateLogFileThread();
    const std::string expected =
        "2025-03-01 10:00:00(Error): failure 3\n"
        "2025-03-01 10:00:00(Error): failure 4\n"
        "2025-03-01 10:00:00(Error): failure 5\n";
    EXPECT_EQ(WaitForFile(logger.WriteFilePath(), expected), expected);
    EXPECT_EQ(logger.WriteFilePath(), (folder / "files/OVLogMsg.log").string());
    EXPECT_THROW(logger.SetLogMaxCount(0), base::ArgumentError);
}

// Guards against the file's older lines landing behind the ones logged since start-up.
TEST_F(LoggerTest, ReadsTheFileInFrontOfNewLines) {
    std::filesystem::create_directories(folder / "files");
    base::WriteFileAtomically(folder / "files/OVLogMsg.log", std::string_view("old 1\nold 2\nold 3\n"));
    Logger logger(recorder);
    logger.SetLogMaxCount(3);
    logger.SetSaveFileFlag(true);
    logger.AddSaveLogType(LogType::Log);
    logger.LogFormat(LogType::Log, nullptr, "new");
    logger.ReadLogFile();
    // Loading runs on its own thread. Joining it makes sure the old lines are merged before the
    // writer starts; otherwise the file could be written without them.
    host::OVThreadManager::GetInstance().JoinThread("LoadLogFile");
    logger.CreateLogFileThread();
    // Three old lines and one new one exceed the bound of 3 by one, so the oldest, "old 1", is
    // dropped.
    const std::string expected = "old 2\nold 3\n2025-03-01 10:00:00(Log): new\n";
    EXPECT_EQ(WaitForFile(logger.WriteFilePath(), expected), expected);
}

TEST_F(LoggerTest, ReadingMakesAnEmptyFileWhenThereIsNone) {
    Logger logger(recorder);
    logger.ReadLogFile();
    host::OVThreadManager::GetInstance().JoinThread("LoadLogFile");
    ASSERT_TRUE(std::filesystem::exists(logger.WriteFilePath()));
    EXPECT_EQ(base::ReadFileText(logger.WriteFilePath()), "");
}

TEST_F(LoggerTest, PutsScriptTracesInFrontOfTheReportedTrace) {
    Logger logger(recorder);
    try {
        try {
            throw lua::ScriptError("inner", "inner.lua:3");
        } catch (const std::exception&) {
            // Attaches the exception being handled at this moment, so it has to be called inside
            // the catch block.
            std::throw_with_nested(lua::ScriptError("outer", "outer.lua:9"));
        }
    } catch (const std::exception& failure) {
        // The innermost trace comes first, and a blank line separates it from the next.
        EXPECT_EQ(Logger::GetAllExceptionStackTrace(failure), "inner.lua:3\n\nouter.lua:9");
        logger.LogException(failure, nullptr, "host frames");
    }
    logger.LogException(std::runtime_error("plain"), nullptr, "host frames");
    ASSERT_EQ(recorder->exceptions.size(), 2u);
    EXPECT_EQ(recorder->exceptions[0].second,
              "Script stack trace:\ninner.lua:3\n\nouter.lua:9\n\nStack trace:\nhost frames");
    // Without a script trace the reported text is passed on unchanged, with no headings added.
    EXPECT_EQ(recorder->exceptions[1].second, "host frames");
}

// Throws a nested chain of `depth` script errors, innermost "frame 1"; the one at `withoutTraceAt`
// is a plain exception.
void ThrowChain(int depth, int withoutTraceAt) {
    // The recursion ends here, so depth must be at least 1. Each outer level catches the chain
    // below and wraps it once more.
    if (depth == 1) throw lua::ScriptError("failure", "frame 1");
    try {
        ThrowChain(depth - 1, withoutTraceAt);
    } catch (const std::exception&) {
        if (depth == withoutTraceAt) std::throw_with_nested(std::runtime_error("no trace"));
        std::throw_with_nested(lua::ScriptError("failure", fmt::format("frame {}", depth)));
    }
}

TEST_F(LoggerTest, StopsTheTraceWalkAtAPlainExceptionOrAfterTwenty) {
    const auto traces = [](int length, int withoutTraceAt) {
        try {
            ThrowChain(length, withoutTraceAt);
        } catch (const std::exception& failure) {
            return Logger::GetAllExceptionStackTrace(failure);
        }
        return std::string("nothing thrown");
    };
    // The walk starts at the outermost exception, takes frame 3 and stops at the plain one in the
    // middle, so frame 1 is never reached.
    EXPECT_EQ(traces(3, 2), "frame 3");
    std::string twenty;
    // Twenty steps inward from frame 25 end at frame 6. The result lists them innermost first, so
    // the expected text runs from 6 up to 25.
    for (int frame = 6; frame <= 25; ++frame)
        twenty += fmt::format("{}frame {}", twenty.empty() ? "" : "\n\n", frame);
    EXPECT_EQ(traces(25, 0), twenty);
}

}  // namespace
