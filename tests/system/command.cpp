/*
 * Runs shell commands and searches the text they print. RunCommand reads the pipe to its end
 * before pclose collects the exit status.
 */
#include "command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A command that did not exit normally gives -1, the same as a pipe that could not be opened.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

int Count(std::string_view text, std::string_view part) {
    int count = 0;
    // The search resumes after each match, so overlaps are not counted: "aa" in "aaaa" gives 2.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace testing_support
