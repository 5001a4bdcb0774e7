#include "host/foundation/main_thread_dispatcher.h"

#include "engine/app/runtime.h"
#include "engine/gestures/touch_gestures.h"
#include "engine/scene/scene_object.h"
#include "host/assets/check_file_md5_manager.h"
#include "host/core/local_manager.h"
#include "host/core/ui_utils.h"
#include "host/net/http/http_manager.h"

#include "engine/scene/scene_object.h"
#include "host/core/event_manager.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/ov_thread_manager.h"
#include "host/foundation/time_utils.h"

#include <deque>
#include <mutex>

namespace host {
namespace {

// Guards the queue only, never an action: an action may wait on a worker that is itself queueing
// one.
std::mutex& QueueLock() {
    static std::mutex lock;
    return lock;
}

using Queue = std::deque<std::function<void()>>;

Queue& ExecutionQueue() {
    static Queue queue;
    return queue;
}

// The actions of the pass that this thread is running, if any. A pass takes the whole queue at its
// start, so that a worker queueing without end cannot hold the frame; what the main thread queues
// during the pass joins it, behind what the pass already holds.
thread_local Queue* runningPass = nullptr;

}  // namespace

void VelloMainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (runningPass) {
        runningPass->push_back(std::move(action));
        return;
    }
    const std::lock_guard lock(QueueLock());
    ExecutionQueue().push_back(std::move(action));
}

void VelloMainThreadDispatcher::OnCreate() {
    SingletonUtils::OnCreate();
    InitManager();
    Owner().KeepAcrossSceneLoads();
}

void VelloMainThreadDispatcher::OnUpdate() {
    Queue pass;
    {
        const std::lock_guard lock(QueueLock());
        pass.swap(ExecutionQueue());
    }
    // An action that fails ends the pass; those behind it go back to the front of the queue, ahead
    // of anything queued meanwhile, and run in the next frame.
    struct Putback {
        Queue& pass;
        ~Putback() {
            runningPass = nullptr;
            if (pass.empty()) return;
            const std::lock_guard lock(QueueLock());
            auto& queue = ExecutionQueue();
            queue.insert(queue.begin(), std::make_move_iterator(pass.begin()),
                         std::make_move_iterator(pass.end()));
        }
    } putback{pass};
    runningPass = &pass;
    while (!pass.empty()) {
        auto action = std::move(pass.front());
        pass.pop_front();
        action();
    }
}

void VelloMainThreadDispatcher::OnDestroy() {
    // An action of the running pass may have destroyed the dispatcher: the rest of its pass goes too.
    if (runningPass) runningPass->clear();
    {
        const std::lock_guard lock(QueueLock());
        ExecutionQueue().clear();
    }
    DestroyManager();
    SingletonUtils::OnDestroy();
}

void VelloMainThreadDispatcher::InitManager() {
    Custom::CSEventManager::GetInstance();
    BuildManager::GetInstance();
    UIUtils::GetInstance();
    OVThreadManager::GetInstance();
    CheckFileMD5Manager::GetInstance();  // starts its worker thread
    TimeUtils::GetInstance();
    LocalManager::Init();
    HttpManager::GetInstance();
}

void VelloMainThreadDispatcher::DestroyManager() {
    if (auto* gestures = engine::TouchGestures::Instance()) {
        gestures->RemoveAllHandlers();
        engine::Runtime::Current().Destroy(&gestures->Owner());
    }
    DataUtils::ClearBufferDict();
    UIUtils::GetInstance().Destroy();
    BuildManager::GetInstance().Destroy();
    HttpManager::GetInstance().Destroy();
    TimeUtils::GetInstance().Destroy();
    CheckFileMD5Manager::GetInstance().Destroy();
    OVThreadManager::GetInstance().Destroy();
    Custom::CSEventManager::GetInstance().Destroy();
}

}  // namespace host
