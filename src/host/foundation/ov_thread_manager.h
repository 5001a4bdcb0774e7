#pragma once

#include "host/foundation/singleton.h"

#include <any>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace host {

class OVThreadInfo;
using OVThreadCallback = std::function<void(OVThreadInfo&)>;

/// One named background thread that calls its callback once (one-shot) or over and over (looping)
/// until it is stopped. Stopping is cooperative: a looping callback that waits for work must wait
/// on StopToken() (std::condition_variable_any takes it) and return once a stop is requested.
/// The thread keeps its own object alive while it runs.
class OVThreadInfo : public std::enable_shared_from_this<OVThreadInfo> {
public:
    /// Starts the thread at once under `name` (also the system thread's name, cut to 15 bytes).
    static std::shared_ptr<OVThreadInfo> Create(std::string name, bool loopFlag, OVThreadCallback callback);
    /// Asks a thread still running to stop and waits for it, unless this is that thread.
    ~OVThreadInfo();
    OVThreadInfo(const OVThreadInfo&) = delete;
    OVThreadInfo& operator=(const OVThreadInfo&) = delete;

    const std::string& Name() const { return name; }
    bool LoopFlag() const { return loopFlag; }
    /// Requested by StopThread(); callbacks that wait must wake on it.
    std::stop_token StopToken() const { return stopSource.get_token(); }

    /// Whether the thread may still run: not stopped and its body not ended.
    bool GetThreadRunFlag() const;
    /// Waits until the body has ended, its last log line included; returns at once on the thread
    /// itself.
    void Join();
    /// Clears the run flag, requests the stop and, from another thread, waits until the thread has
    /// ended. Logs "StopThread: {name}" in every case.
    void StopThread();

    /// A free slot for the callback's own use; the registry never touches it.
    std::any Result;

private:
    OVThreadInfo(std::string name, bool loopFlag);
    void Body(const OVThreadCallback& callback);
    bool OnOwnThread() const;
    void JoinHandle();

    const std::string name;
    const bool loopFlag;
    std::stop_source stopSource;
    mutable std::mutex runFlagLock;
    bool runFlag = true;
    bool ended = false;
    std::condition_variable endedSignal;
    std::mutex handleLock;  // one joiner at a time
    std::thread runThread;
    std::thread::id threadId;
};

/// The registry of named background threads, with a locked table of named results for handing
/// values between threads. Any thread. Lock order: the thread table, then a thread's run flag.
class OVThreadManager : public Singleton<OVThreadManager> {
public:
    OVThreadManager() = default;
    /// Stops every thread still registered.
    ~OVThreadManager() override;

    /// The thread under `name`; a new one is started only when the name is free (the callback and
    /// loop flag are then ignored). A one-shot thread frees its name when its callback returns.
    std::shared_ptr<OVThreadInfo> CreateThread(const std::string& name, bool loopFlag,
                                               OVThreadCallback callback);
    bool IsThreadRunning(const std::string& name) const;
    /// Waits for the thread under `name` without holding the registry.
    void JoinThread(const std::string& name) const;
    /// Removes the name and stops its thread; an unknown name does nothing.
    void StopThread(const std::string& name);
    void StopAllThread();
    std::shared_ptr<OVThreadInfo> GetThreadInfo(const std::string& name) const;

    /// An empty result does nothing; a known name gets the new result (and a log line).
    void PushThreadResult(const std::string& name, std::any result);
    /// The result under `name`, left in the table; empty when none.
    std::any GetThreadResult(const std::string& name) const;
    void RemoveThreadResult(const std::string& name);
    void ClearThreadResultDict();

    void DisplayThreadDict() const;
    void DisplayThreadResultDict() const;

    /// Empties the result table, stops every thread and forgets the instance.
    void Destroy() override;

private:
    void ForgetOneShot(const std::string& name, const OVThreadInfo* info);

    mutable std::mutex threadLock;
    std::map<std::string, std::shared_ptr<OVThreadInfo>> threadDict;
    mutable std::mutex resultLock;
    std::map<std::string, std::any> threadResultDict;
};

}  // namespace host
