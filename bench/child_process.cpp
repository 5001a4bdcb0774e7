/*
 * Starts a program with posix_spawn and gathers what it prints in one growing string. The
 * constructor leaves the parent only the read end of the pipe, ReadSome does the reading for the
 * public methods, and Finish or the destructor reaps the process through Wait. Output is taken in
 * only while a reading method runs.
 */
#include "child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace bench {

Child::Child(std::vector<std::string> arguments) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    // Neither side keeps the end it does not use: with a write end still open in the parent, read
    // would never report the end of output.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    output = ends[0];
    // The destructor does not run when the constructor throws, so the read end is closed here.
    if (failed) {
        ::close(output);
        throw std::runtime_error("cannot start " + arguments[0]);
    }
}

Child::~Child() {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        Wait();
    }
    ::close(output);
}

bool Child::ReadUntil(std::string_view line) {
    while (seen.find(line) == std::string::npos)
        if (!ReadSome()) return false;
    return true;
}

void Child::ReadFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        pollfd ready{.fd = output, .events = POLLIN, .revents = 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // The cast rounds down: with 0.4 ms left, poll gets 1 rather than 0 and does not spin.
        if (::poll(&ready, 1, static_cast<int>(left) + 1) > 0 && !ReadSome()) return;
    }
}

int Child::Finish() {
    while (ReadSome()) {
    }
    return Wait();
}

bool Child::ReadSome() {
    char buffer[4096];
    const auto n = ::read(output, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    return true;
}

int Child::Wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Keeps the destructor from signalling or waiting again after Finish.
    pid = -1;
    return status;
}

}  // namespace bench
