#include "host/assets/check_file_md5_manager.h"

#include "host/foundation/md5_tool.h"
#include "host/foundation/ov_thread_manager.h"

namespace host {

static constexpr const char* WorkerName = "CheckFileMD5";

void CheckFileMD5Info::Check() const {
    const auto digest = MD5Tool::BuildFileMd5(FilePath).value_or("");
    CallBack(!digest.empty() && digest == CorrectMD5, digest);
}

CheckFileMD5Manager::CheckFileMD5Manager() {
    worker = OVThreadManager::GetInstance().CreateThread(
        WorkerName, true, [this](OVThreadInfo& info) { HandleCheckMD5Logic(info); });
}

CheckFileMD5Manager::~CheckFileMD5Manager() {
    // The worker calls into `this`; it must have ended before the queue goes. Through our own
    // handle, because the registry may already be gone when this runs at exit.
    if (worker) worker->StopThread();
}

void CheckFileMD5Manager::PushFileInfo(std::string path, std::string correctMD5,
                                       CheckFileMD5Info::Callback callBack) {
    const std::lock_guard lock(queueLock);
    checkList.push_back(
        CheckFileMD5Info::Create(std::move(path), std::move(correctMD5), std::move(callBack)));
    queueSignal.notify_one();
}

std::size_t CheckFileMD5Manager::GetCheckListCount() {
    const std::lock_guard lock(queueLock);
    return checkList.size();
}

void CheckFileMD5Manager::HandleCheckMD5Logic(OVThreadInfo& threadInfo) {
    std::unique_lock lock(queueLock);
    if (!checkList.empty() && !stopped) {
        const auto job = std::move(checkList.front());
        checkList.pop_front();
        // Hashing and the call back run unlocked: a whole file is read meanwhile, and the call back
        // may wait for the main thread, which may be queueing a check at that moment.
        lock.unlock();
        job.Check();
        lock.lock();
    }
    // Tested and waited under the same lock under which PushFileInfo appends, so no job is missed.
    if (checkList.empty() || stopped)
        queueSignal.wait(lock, threadInfo.StopToken(), [this] { return !checkList.empty() && !stopped; });
}

void CheckFileMD5Manager::Destroy() {
    {
        const std::lock_guard lock(queueLock);
        checkList.clear();
        stopped = true;
    }
    OVThreadManager::GetInstance().StopThread(WorkerName);
    worker.reset();
    Singleton::Destroy();
}

}  // namespace host
