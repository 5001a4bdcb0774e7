#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

/// What a finished command printed, standard error included, and how it ended.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

/// Runs a shell command to its end.
Outcome RunCommand(const std::string& command);
/// The path quoted for the shell.
std::string Quote(const std::filesystem::path& path);
bool Has(std::string_view text, std::string_view part);
int Count(std::string_view text, std::string_view part);

}  // namespace testing_support
