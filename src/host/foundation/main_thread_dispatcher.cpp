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
// one. The main thread is the one consumer, so taking one action at a time keeps queue order.
std::mutex& QueueLock() {
    static std::mutex lock;
    return lock;
}

std::deque<std::function<void()>>& ExecutionQueue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

}  // namespace

void VelloMainThreadDispatcher::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(QueueLock());
    ExecutionQueue().push_back(std::move(action));
}

void VelloMainThreadDispatcher::OnCreate() {
    SingletonUtils::OnCreate();
    InitManager();
    Owner().KeepAcrossSceneLoads();
}

void VelloMainThreadDispatcher::OnUpdate() {
    // Actions queued during the pass, by an action or a worker, run in the same pass.
    for (;;) {
        std::function<void()> action;
        {
            const std::lock_guard lock(QueueLock());
            auto& queue = ExecutionQueue();
            if (queue.empty()) return;
            action = std::move(queue.front());
            queue.pop_front();
        }
        action();
    }
}

void VelloMainThreadDispatcher::OnDestroy() {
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
