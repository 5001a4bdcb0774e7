#include "host/foundation/ov_thread_manager.h"

#include "base/log.h"

#include <pthread.h>

#include <cstdint>
#include <vector>

namespace host {
namespace {

std::string Describe(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text;
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<double>(&value)) return fmt::format("{}", *number);
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    return value.type().name();
}

}  // namespace

// ---- OVThreadInfo -------------------------------------------------------------------------------

OVThreadInfo::OVThreadInfo(std::string name, bool loopFlag) : name(std::move(name)), loopFlag(loopFlag) {}

std::shared_ptr<OVThreadInfo> OVThreadInfo::Create(std::string name, bool loopFlag,
                                                   OVThreadCallback callback) {
    std::shared_ptr<OVThreadInfo> info(new OVThreadInfo(std::move(name), loopFlag));
    {
        // The thread holds its own object, so a one-shot thread that frees its name cannot free
        // the object under its own feet.
        const std::lock_guard lock(info->handleLock);
        info->runThread =
            std::thread([self = info, callback = std::move(callback)] { self->Body(callback); });
        info->threadId = info->runThread.get_id();
        pthread_setname_np(info->runThread.native_handle(), info->name.substr(0, 15).c_str());
    }
    base::log::Info("StartThread: {}", info->name);
    return info;
}

OVThreadInfo::~OVThreadInfo() {
    std::thread thread;
    {
        const std::lock_guard lock(handleLock);
        if (runThread.joinable() && OnOwnThread()) {
            runThread.detach();  // the last holder was the thread itself, on its way out
            return;
        }
        thread = std::move(runThread);
    }
    if (!thread.joinable()) return;
    stopSource.request_stop();
    thread.join();
}

void OVThreadInfo::Body(const OVThreadCallback& callback) {
    try {
        if (loopFlag) {
            while (GetThreadRunFlag()) callback(*this);
        } else if (GetThreadRunFlag()) {
            callback(*this);
        }
    } catch (const std::exception& failure) {
        // A failure must not take the process down with it; the thread simply ends.
        base::log::Error("Thread {} failed: {}", name, failure.what());
    }
    {
        const std::lock_guard lock(runFlagLock);
        runFlag = false;
    }
    base::log::Info("Run Thread Over {}", name);
    // Only now has the body ended: a Join() that returned earlier would let its caller tear down
    // what this last line still reaches (the log's sinks, say).
    {
        const std::lock_guard lock(runFlagLock);
        ended = true;
    }
    endedSignal.notify_all();
}

bool OVThreadInfo::OnOwnThread() const {
    return threadId == std::this_thread::get_id();
}

bool OVThreadInfo::GetThreadRunFlag() const {
    const std::lock_guard lock(runFlagLock);
    return runFlag;
}

void OVThreadInfo::Join() {
    {
        const std::lock_guard lock(handleLock);
        if (OnOwnThread()) return;
    }
    std::unique_lock lock(runFlagLock);
    endedSignal.wait(lock, [this] { return ended; });
}

void OVThreadInfo::JoinHandle() {
    std::thread thread;
    {
        const std::lock_guard lock(handleLock);
        if (OnOwnThread()) return;  // the thread ends by itself once its callback returns
        thread = std::move(runThread);
    }
    if (thread.joinable())
        thread.join();
    else
        Join();  // another stopper holds the handle; wait for the end all the same
}

void OVThreadInfo::StopThread() {
    bool wasRunning = false;
    {
        const std::lock_guard lock(runFlagLock);
        wasRunning = runFlag;
        runFlag = false;
    }
    if (wasRunning) stopSource.request_stop();
    JoinHandle();
    base::log::Info("StopThread: {}", name);
}

// ---- OVThreadManager ----------------------------------------------------------------------------

OVThreadManager::~OVThreadManager() {
    StopAllThread();
}

std::shared_ptr<OVThreadInfo> OVThreadManager::CreateThread(const std::string& name, bool loopFlag,
                                                            OVThreadCallback callback) {
    const std::lock_guard lock(threadLock);
    if (const auto found = threadDict.find(name); found != threadDict.end()) return found->second;
    auto wrapper = [this, callback = std::move(callback)](OVThreadInfo& info) {
        // However the callback ends, a one-shot thread frees its name: one that threw would
        // otherwise keep it, and the name could never run again.
        struct FreeName {
            OVThreadManager& manager;
            OVThreadInfo& info;
            ~FreeName() {
                if (!info.LoopFlag()) manager.ForgetOneShot(info.Name(), &info);
            }
        } freeName{*this, info};
        if (callback) callback(info);
    };
    // Started under the lock: a one-shot thread that ends at once waits here before it frees its name.
    auto info = OVThreadInfo::Create(name, loopFlag, std::move(wrapper));
    threadDict.emplace(name, info);
    return info;
}

void OVThreadManager::ForgetOneShot(const std::string& name, const OVThreadInfo* info) {
    const std::lock_guard lock(threadLock);
    // A stop may have removed the name already, and a new thread may hold it since.
    if (const auto found = threadDict.find(name); found != threadDict.end() && found->second.get() == info)
        threadDict.erase(found);
}

bool OVThreadManager::IsThreadRunning(const std::string& name) const {
    const std::lock_guard lock(threadLock);
    const auto found = threadDict.find(name);
    return found != threadDict.end() && found->second->GetThreadRunFlag();
}

void OVThreadManager::JoinThread(const std::string& name) const {
    const auto info = GetThreadInfo(name);
    if (info) info->Join();
}

void OVThreadManager::StopThread(const std::string& name) {
    std::shared_ptr<OVThreadInfo> info;
    {
        const std::lock_guard lock(threadLock);
        const auto found = threadDict.find(name);
        if (found == threadDict.end()) return;
        info = std::move(found->second);
        threadDict.erase(found);
    }
    // Waited for outside the lock: a one-shot thread needs it to free its name on the way out.
    info->StopThread();
}

void OVThreadManager::StopAllThread() {
    std::map<std::string, std::shared_ptr<OVThreadInfo>> stopping;
    {
        const std::lock_guard lock(threadLock);
        stopping.swap(threadDict);
    }
    for (auto& [name, info] : stopping) info->StopThread();
}

std::shared_ptr<OVThreadInfo> OVThreadManager::GetThreadInfo(const std::string& name) const {
    const std::lock_guard lock(threadLock);
    const auto found = threadDict.find(name);
    return found == threadDict.end() ? nullptr : found->second;
}

void OVThreadManager::PushThreadResult(const std::string& name, std::any result) {
    if (!result.has_value()) return;
    const std::lock_guard lock(resultLock);
    auto [entry, added] = threadResultDict.try_emplace(name, result);
    if (added) return;
    base::log::Info("PushThreadResult Has Same Name: {}, OldResult: {}, NewResult: {}", name,
                    Describe(entry->second), Describe(result));
    entry->second = std::move(result);
}

std::any OVThreadManager::GetThreadResult(const std::string& name) const {
    const std::lock_guard lock(resultLock);
    const auto found = threadResultDict.find(name);
    return found == threadResultDict.end() ? std::any() : found->second;
}

void OVThreadManager::RemoveThreadResult(const std::string& name) {
    const std::lock_guard lock(resultLock);
    threadResultDict.erase(name);
}

void OVThreadManager::ClearThreadResultDict() {
    const std::lock_guard lock(resultLock);
    threadResultDict.clear();
}

void OVThreadManager::DisplayThreadDict() const {
    const std::lock_guard lock(threadLock);
    for (const auto& [name, info] : threadDict) base::log::Info("Running Thread Name: {}", name);
}

void OVThreadManager::DisplayThreadResultDict() const {
    const std::lock_guard lock(resultLock);
    for (const auto& [name, result] : threadResultDict)
        base::log::Info("Thread Result Name: {}, Result: {}", name, Describe(result));
}

void OVThreadManager::Destroy() {
    ClearThreadResultDict();
    StopAllThread();
    Singleton::Destroy();
}

}  // namespace host
