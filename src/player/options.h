#pragma once

#include <filesystem>
#include <optional>

namespace player {

/// The player's command line.
struct Options {
    /// A package made by reelhost-pack, or a game folder to run in Editor mode.
    std::filesystem::path package;
    std::filesystem::path data;
    std::optional<std::filesystem::path> device;
    /// No window; frames are drawn (offscreen) only when a screenshot is asked for.
    bool headless = false;
    std::optional<double> seconds;
    /// Where the last frame goes, as PNG, when the run ends.
    std::optional<std::filesystem::path> screenshot;
};

/// Parses the command line. Prints help or one line naming the bad option and exits for those.
Options ParseOptions(int argc, char** argv);

}  // namespace player
