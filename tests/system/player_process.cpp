/*
 * Spawns a program with its output and error on one pipe, which a reader thread drains into
 * `output`. The mutex guards `output` and `closed`, and `grown` wakes the waiting calls whenever
 * either changes. The process handle and `reaped` are outside that lock, so Kill and Wait belong
 * to one controlling thread.
 */
#include "system/player_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testing_support {

PlayerProcess::PlayerProcess(const std::vector<std::string>& arguments) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share the pipe's write end, which keeps their text in the order written. The
    // duplicates do not inherit close-on-exec, so they survive into the program.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The test's own servers' sockets must not live on in the player.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns the error number instead of setting errno. It does not search PATH, so
    // the first argument must be a path.
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The child has its own copies by now. The parent's write end must be closed, or the reader
    // would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failed));
    }
    reader = std::thread([this, fd = fds[0]] { Read(fd); });
}

PlayerProcess::~PlayerProcess() {
    if (!reaped) {
        Kill();
        Wait();
    }
    // The thread uses this object's members, so it must finish before they are destroyed.
    if (reader.joinable()) reader.join();
}

void PlayerProcess::Read(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::lock_guard lock(mutex);
        output.append(buffer, static_cast<std::size_t>(n));
        grown.notify_all();
    }
    ::close(fd);
    const std::lock_guard lock(mutex);
    closed = true;
    grown.notify_all();
}

bool PlayerProcess::WaitFor(std::string_view part, std::chrono::milliseconds timeout) {
    return WaitForAny({std::string(part)}, timeout) == 0;
}

int PlayerProcess::WaitForAny(const std::vector<std::string>& parts, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    int found = -1;
    // The whole output is searched each time, so a part split across two reads is still found. If
    // several parts are present, the lowest index wins. Parts are tested before `closed`, so text
    // printed just before the end counts.
    grown.wait_for(lock, timeout, [&] {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (output.find(parts[i]) != std::string::npos) {
                found = static_cast<int>(i);
                return true;
            }
        }
        return closed;
    });
    return found;
}

bool PlayerProcess::Printed(std::string_view part) const {
    const std::lock_guard lock(mutex);
    return output.find(part) != std::string::npos;
}

bool PlayerProcess::Ended() const {
    const std::lock_guard lock(mutex);
    return closed;
}

std::string PlayerProcess::Output() const {
    const std::lock_guard lock(mutex);
    return output;
}

void PlayerProcess::Kill() {
    // Once reaped, the pid may belong to another process, so no signal is sent.
    if (!reaped) ::kill(pid, SIGKILL);
}

int PlayerProcess::Wait() {
    if (!reaped) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        reaped = true;
    }
    // The output is whole once the program has gone.
    if (reader.joinable()) reader.join();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program stopped by Kill gives 128 + 9 = 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::chrono::milliseconds PlayerPatience() {
    return std::chrono::seconds(90);
}

}  // namespace testing_support
