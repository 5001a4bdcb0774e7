#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// A process of ours with its standard output and error in one pipe; killed if still running when
/// dropped.
class Child {
public:
    /// Throws std::runtime_error when the program cannot be started.
    explicit Child(std::vector<std::string> arguments);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Reads until `line` appears (true) or the output ends (false).
    bool ReadUntil(std::string_view line);
    /// Reads what comes for that long, so that the process never blocks on a full pipe.
    void ReadFor(std::chrono::milliseconds duration);
    /// Reads everything and waits for the end; the exit status.
    int Finish();
    const std::string& Seen() const { return seen; }
    pid_t Pid() const { return pid; }

private:
    bool ReadSome();
    int Wait();

    pid_t pid = -1;
    int output = -1;
    std::string seen;
};

}  // namespace bench
