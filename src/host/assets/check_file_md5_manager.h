#pragma once

#include "host/foundation/singleton.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace host {

class OVThreadInfo;

/// One MD5 check: the file, the digest it should have, and who hears the verdict.
class CheckFileMD5Info {
public:
    /// Called on the worker with (digests equal, computed digest or "" when unreadable).
    using Callback = std::function<void(bool, const std::string&)>;

    CheckFileMD5Info(std::string filePath, std::string correctMD5, Callback callBack)
        : FilePath(std::move(filePath)), CorrectMD5(std::move(correctMD5)), CallBack(std::move(callBack)) {}
    static CheckFileMD5Info Create(std::string filePath, std::string correctMD5, Callback callBack) {
        return {std::move(filePath), std::move(correctMD5), std::move(callBack)};
    }

    /// Hashes the file and calls back. The comparison is exact, so an unreadable file or an
    /// expected digest in upper case never matches.
    void Check() const;

    std::string FilePath;
    std::string CorrectMD5;
    Callback CallBack;
};

/// Verifies downloaded files by MD5 on one looping worker thread named "CheckFileMD5", first in,
/// first out, one at a time. Callbacks run on the worker with the queue lock held, so a callback
/// may take another lock after it (the content update's download lock) but no caller may wait for
/// the queue while holding a lock that a callback takes.
class CheckFileMD5Manager : public Singleton<CheckFileMD5Manager> {
public:
    /// Starts the worker.
    CheckFileMD5Manager();
    ~CheckFileMD5Manager() override;

    /// Any thread.
    void PushFileInfo(std::string path, std::string correctMD5, CheckFileMD5Info::Callback callBack);
    /// Any thread. The jobs waiting; waits while a check and its callback run.
    std::size_t GetCheckListCount();

    /// Drops the waiting jobs without calling them back and stops the worker.
    void Destroy() override;

private:
    void HandleCheckMD5Logic(OVThreadInfo& threadInfo);

    std::mutex queueLock;
    std::condition_variable_any queueSignal;
    std::deque<CheckFileMD5Info> checkList;
    bool stopped = false;
    std::shared_ptr<OVThreadInfo> worker;
};

}  // namespace host
