#include "host/foundation/main_thread_dispatcher.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/core/event_manager.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/ov_thread_manager.h"
#include "host/foundation/time_utils.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace host;
using Dispatcher = VelloMainThreadDispatcher;

namespace {

struct DispatcherTest : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::SceneObject* root = nullptr;

    void SetUp() override {
        engine::Platform::Install(&platform);
        root = engine::SceneObject::Create("GameRunTimeModule");
        root->AddComponent<Dispatcher>();
    }
    void TearDown() override { engine::Platform::Install(nullptr); }
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
};

}  // namespace

// Guards against lost or reordered actions from another thread, and against any of them running
// off the main thread.
TEST_F(DispatcherTest, WorkerActionsRunInOrderOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool offMain = false;
    constexpr int count = 300;
    std::thread worker([&] {
        for (int i = 0; i < count; ++i)
            Dispatcher::Enqueue([&, i] {
                offMain |= std::this_thread::get_id() != mainThread;
                order.push_back(i);
            });
    });
    while (static_cast<int>(order.size()) < count) Frame();  // frames race the worker on purpose
    worker.join();
    ASSERT_EQ(static_cast<int>(order.size()), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(offMain);
}

TEST_F(DispatcherTest, ThreeQueuedActionsRunInOnePass) {
    std::vector<std::string> ran;
    std::thread worker([&] {
        for (const char* name : {"A", "B", "C"})
            Dispatcher::Enqueue([&ran, name] { ran.emplace_back(name); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before the next frame
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
}

// Guards against a throwing (or empty) action losing the ones behind it or running twice, and
// against the lock staying held after the failure.
TEST_F(DispatcherTest, FailingActionEndsThePassAndTheRestRunNextFrame) {
    std::vector<std::string> errors;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    std::vector<std::string> ran;
    Dispatcher::Enqueue([&] { ran.push_back("before"); });
    Dispatcher::Enqueue([&] {
        ran.push_back("throws");
        throw std::runtime_error("action failed");
    });
    Dispatcher::Enqueue(nullptr);
    Dispatcher::Enqueue([&] { ran.push_back("after"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "throws"}));
    Frame();  // the empty action fails in its turn
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "throws"}));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "throws", "after"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("action failed"), std::string::npos);
    std::thread worker([&] { Dispatcher::Enqueue([&] { ran.push_back("worker"); }); });
    worker.join();  // would hang if the failure had kept the lock
    Frame();
    EXPECT_EQ(ran.back(), "worker");
    base::log::RemoveSink(sink);
}

TEST_F(DispatcherTest, ActionQueuedByAnActionRunsInTheSamePass) {
    std::vector<std::string> ran;
    Dispatcher::Enqueue([&] {
        ran.push_back("outer");
        Dispatcher::Enqueue([&] { ran.push_back("inner"); });
    });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

// Guards against a thread that keeps queueing holding one frame without end: what another thread
// queues during a pass waits for the next frame, while what the main thread queues joins the pass.
TEST_F(DispatcherTest, WhatAnotherThreadQueuesDuringAPassRunsInTheNextFrame) {
    std::vector<std::string> ran;
    Dispatcher::Enqueue([&] {
        ran.push_back("first");
        std::thread worker([&] { Dispatcher::Enqueue([&] { ran.push_back("worker"); }); });
        worker.join();  // queued while the pass runs, without waiting for it
        Dispatcher::Enqueue([&] { ran.push_back("main"); });
    });
    Dispatcher::Enqueue([&] { ran.push_back("second"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "main"}));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "main", "worker"}));
}

// Guards against the actions behind a failing one being dropped or overtaken by later ones.
TEST_F(DispatcherTest, ActionsBehindAFailureKeepTheirPlaceAheadOfLaterOnes) {
    std::vector<std::string> ran;
    Dispatcher::Enqueue([&] {
        Dispatcher::Enqueue([&] { ran.push_back("queued by the first"); });
        std::thread worker([&] { Dispatcher::Enqueue([&] { ran.push_back("worker"); }); });
        worker.join();
        throw std::runtime_error("failed");
    });
    Dispatcher::Enqueue([&] { ran.push_back("second"); });
    Frame();
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "queued by the first", "worker"}));
}

TEST_F(DispatcherTest, StartUpMakesTheCoreSingletonsAndKeepsItsObject) {
    EXPECT_EQ(Dispatcher::Instance(), root->GetComponent<Dispatcher>());
    EXPECT_EQ(root->GetScene(), &runtime.KeptScene());
    EXPECT_EQ(BuildManager::ForceVersion, 83);  // the build switches were constructed
}

// Guards against queued actions surviving the teardown, against the buffer outliving it, and
// against core singletons that are handed out again afterwards instead of being made afresh.
TEST_F(DispatcherTest, TeardownDropsTheQueueAndRenewsTheCoreSingletons) {
    BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
    bool ran = false;
    Dispatcher::Enqueue([&] { ran = true; });
    DataUtils::SetSaveString("kept", "on disk");
    DataUtils::SetInt("buffered", 1);
    const auto bus = Custom::CSEventManager::InstancePtr();
    const auto switches = BuildManager::InstancePtr();
    BuildManager::NetHotServerAddr = "https://debug.example/ovslot/";

    runtime.DestroyNow(root);
    EXPECT_EQ(Dispatcher::Instance(), nullptr);
    EXPECT_FALSE(DataUtils::HasBufferData("buffered"));
    EXPECT_EQ(DataUtils::ReadString("kept"), "on disk");
    EXPECT_NE(Custom::CSEventManager::InstancePtr(), bus);
    EXPECT_NE(BuildManager::InstancePtr(), switches);

    // A new start-up resets the switch that the debug panel changed.
    engine::SceneObject::Create("GameRunTimeModule")->AddComponent<Dispatcher>();
    EXPECT_EQ(BuildManager::NetHotServerAddr, "https://content.example/ovslot/");
    Frame();
    EXPECT_FALSE(ran);
}

// Guards against worker threads outliving the teardown (the registry must stop them) and against
// the time utilities or the registry being handed out again instead of made afresh.
TEST_F(DispatcherTest, TeardownStopsWorkerThreadsAndRenewsTheTimeUtilities) {
    const auto threads = OVThreadManager::InstancePtr();
    const auto time = TimeUtils::InstancePtr();
    const auto worker = threads->CreateThread("HeadCacheWrite", true, [](OVThreadInfo& info) {
        std::mutex mutex;
        std::condition_variable_any idle;
        std::unique_lock lock(mutex);
        idle.wait(lock, info.StopToken(), [] { return false; });
    });
    runtime.DestroyNow(root);
    EXPECT_FALSE(worker->GetThreadRunFlag());
    EXPECT_NE(OVThreadManager::InstancePtr(), threads);
    EXPECT_NE(TimeUtils::InstancePtr(), time);
}

// Actions queued while no dispatcher exists wait for the next one.
TEST_F(DispatcherTest, ActionsQueuedBetweenDispatchersRunInTheNextOne) {
    runtime.DestroyNow(root);
    bool ran = false;
    Dispatcher::Enqueue([&] { ran = true; });
    Frame();
    EXPECT_FALSE(ran);
    engine::SceneObject::Create("GameRunTimeModule")->AddComponent<Dispatcher>();
    Frame();
    EXPECT_TRUE(ran);
}
