#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

/// A program run as a child process whose standard output and error are read as they stream, so
/// that a test can stop it at the log line it waits for, or kill it at any moment, instead of
/// guessing how long to let it run.
class PlayerProcess {
public:
    /// Starts `arguments[0]` with the rest as its arguments and this process's environment.
    /// Throws std::runtime_error when it cannot be started.
    explicit PlayerProcess(const std::vector<std::string>& arguments);
    /// Kills the program if it still runs, and reaps it.
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    /// Waits until the output holds `part`; false when the program ended or the time ran out first.
    bool WaitFor(std::string_view part, std::chrono::milliseconds timeout);
    /// As WaitFor, for whichever of `parts` comes first; its index, or -1.
    int WaitForAny(const std::vector<std::string>& parts, std::chrono::milliseconds timeout);
    bool Printed(std::string_view part) const;
    /// Whether the program has closed its output, as it does when it ends.
    bool Ended() const;
    std::string Output() const;

    /// Ends the program at once (SIGKILL), as a phone's system ends an app.
    void Kill();
    /// Waits for the program to end: its exit code, or 128 + the signal that ended it.
    int Wait();

private:
    void Read(int fd);

    pid_t pid = -1;
    bool reaped = false;
    int status = 0;
    mutable std::mutex mutex;
    std::condition_variable grown;
    std::string output;
    bool closed = false;
    std::thread reader;
};

/// A generous bound for one wait on the player: the sanitizer builds run it several times slower.
std::chrono::milliseconds PlayerPatience();

}  // namespace testing_support
