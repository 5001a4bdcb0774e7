#include "host/foundation/ov_thread_manager.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

using host::OVThreadInfo;
using host::OVThreadManager;

namespace {

// A callback that blocks, as the host's workers do on their queues, until its thread is stopped.
void WaitForStop(OVThreadInfo& info) {
    std::mutex mutex;
    std::condition_variable_any idle;
    std::unique_lock lock(mutex);
    idle.wait(lock, info.StopToken(), [] { return false; });
}

}  // namespace

// Guards against a second thread starting under a taken name, or the second callback running.
TEST(OVThreadManager, KnownNameGivesTheRunningThread) {
    LogCapture log;
    OVThreadManager manager;
    std::atomic<bool> secondCalled = false;
    const auto first = manager.CreateThread("CheckFileMD5", true, WaitForStop);
    const auto second =
        manager.CreateThread("CheckFileMD5", false, [&](OVThreadInfo&) { secondCalled = true; });
    EXPECT_EQ(first, second);
    EXPECT_TRUE(manager.IsThreadRunning("CheckFileMD5"));
    manager.StopThread("CheckFileMD5");
    EXPECT_FALSE(manager.IsThreadRunning("CheckFileMD5"));  // the name is gone with the stop
    EXPECT_FALSE(first->GetThreadRunFlag());
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(log.Count("StartThread: CheckFileMD5"), 1u);
    EXPECT_EQ(log.Count("StopThread: CheckFileMD5"), 1u);
    EXPECT_EQ(log.Count("Run Thread Over CheckFileMD5"), 1u);
}

// Guards against a one-shot thread keeping its name, so that the name could never run again.
TEST(OVThreadManager, OneShotFreesItsName) {
    OVThreadManager manager;
    std::atomic<int> runs = 0;
    for (int round = 1; round <= 3; ++round) {
        const auto info = manager.CreateThread("LoadLogFile", false, [&](OVThreadInfo&) { ++runs; });
        info->Join();
        EXPECT_EQ(runs, round);
        EXPECT_EQ(manager.GetThreadInfo("LoadLogFile"), nullptr);
    }
}

// Guards against a one-shot thread whose callback threw keeping its name: the name would then give
// back the dead thread and never run a new callback.
TEST(OVThreadManager, OneShotThatThrewFreesItsName) {
    LogCapture log;
    OVThreadManager manager;
    const auto failed = manager.CreateThread("LoadLogFile", false,
                                             [](OVThreadInfo&) { throw std::runtime_error("unreadable"); });
    failed->Join();
    EXPECT_EQ(manager.GetThreadInfo("LoadLogFile"), nullptr);
    std::atomic<bool> ran = false;
    const auto again = manager.CreateThread("LoadLogFile", false, [&](OVThreadInfo&) { ran = true; });
    EXPECT_NE(again, failed);
    again->Join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(log.Count("unreadable"), 1u);
}

// Guards against a stop waiting for a one-shot thread that in turn waits for the registry to free
// its name: neither a single stop nor a stop of all may hang.
TEST(OVThreadManager, StopsNeverDeadlockWithOneShotThreads) {
    LogCapture log;
    OVThreadManager manager;
    for (int round = 0; round < 50; ++round) {
        manager.CreateThread("a", false, WaitForStop);
        manager.CreateThread("b", false, WaitForStop);
        manager.CreateThread("c", false, [](OVThreadInfo&) {});  // may end while the stop runs
        manager.StopThread("a");
        manager.StopAllThread();
        EXPECT_EQ(manager.GetThreadInfo("b"), nullptr);
    }
    EXPECT_EQ(log.Count("StopThread: a"), 50u);
}

// Guards against a stop from inside the stopped thread joining itself.
TEST(OVThreadManager, ThreadCanStopItself) {
    OVThreadManager manager;
    std::atomic<int> calls = 0;
    const auto info = manager.CreateThread("HeadCacheWrite", true, [&](OVThreadInfo&) {
        ++calls;
        manager.StopThread("HeadCacheWrite");
    });
    info->Join();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager.IsThreadRunning("HeadCacheWrite"));
}

// Guards against a failing callback taking the process down instead of ending its thread.
TEST(OVThreadManager, FailingCallbackEndsItsThread) {
    LogCapture log;
    OVThreadManager manager;
    const auto info =
        manager.CreateThread("LogFile", true, [](OVThreadInfo&) { throw std::runtime_error("disk full"); });
    info->Join();
    EXPECT_FALSE(info->GetThreadRunFlag());
    EXPECT_TRUE(manager.GetThreadInfo("LogFile"));  // a looping thread keeps its name until stopped
    EXPECT_EQ(log.Count("disk full"), 1u);
    manager.StopThread("nobody");
    manager.StopThread("LogFile");
    EXPECT_EQ(log.Count("nobody"), 0u);
}

// Guards against empty results entering the table and silent replacement of a result.
TEST(OVThreadManager, ResultTable) {
    LogCapture log;
    OVThreadManager manager;
    manager.PushThreadResult("md5", std::any());
    EXPECT_FALSE(manager.GetThreadResult("md5").has_value());
    manager.PushThreadResult("md5", std::string("old"));
    manager.PushThreadResult("md5", std::string("new"));
    EXPECT_EQ(std::any_cast<std::string>(manager.GetThreadResult("md5")), "new");
    EXPECT_EQ(std::any_cast<std::string>(manager.GetThreadResult("md5")), "new");  // stays
    EXPECT_EQ(log.Count("PushThreadResult Has Same Name: md5, OldResult: old, NewResult: new"), 1u);
    manager.RemoveThreadResult("md5");
    EXPECT_FALSE(manager.GetThreadResult("md5").has_value());
}

// Guards against threads or results surviving the teardown of the registry.
TEST(OVThreadManager, DestroyStopsEveryThreadAndEmptiesTheResults) {
    LogCapture log;
    auto& manager = OVThreadManager::GetInstance();
    const auto md5 = manager.CreateThread("CheckFileMD5", true, WaitForStop);
    const auto head = manager.CreateThread("HeadCacheWrite", true, WaitForStop);
    manager.PushThreadResult("x", 1);
    manager.Destroy();
    EXPECT_FALSE(md5->GetThreadRunFlag());
    EXPECT_FALSE(head->GetThreadRunFlag());
    EXPECT_EQ(log.Count("StopThread: CheckFileMD5"), 1u);
    EXPECT_EQ(log.Count("StopThread: HeadCacheWrite"), 1u);
    auto& fresh = OVThreadManager::GetInstance();
    EXPECT_FALSE(fresh.GetThreadResult("x").has_value());
    EXPECT_EQ(fresh.GetThreadInfo("CheckFileMD5"), nullptr);
}
