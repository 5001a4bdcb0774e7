#include "player/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

namespace player {

Options ParseOptions(int argc, char** argv) {
    Options options;
    CLI::App app{
        "Runs a packaged game, or a game folder as the editor would: reelhost --package DIR --data DIR"};
    std::string device;
    double seconds = 0;
    std::string screenshot;
    app.add_option("--package", options.package,
                   "the app package made by reelhost-pack package, or a game folder to run in Editor mode")
        ->required();
    app.add_option("--data", options.data, "the app's data folder; made when missing")->required();
    app.add_option("--device", device, "a device file that overrides the phone's profile");
    app.add_flag("--headless", options.headless, "open no window and no sound device");
    app.add_option("--seconds", seconds, "quit after this many seconds")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", screenshot, "write the last frame to this PNG file at the end");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::exit(app.exit(e));
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "reelhost: %s\n", e.what());
        std::exit(2);
    }
    if (!device.empty()) options.device = device;
    if (seconds > 0) options.seconds = seconds;
    if (!screenshot.empty()) options.screenshot = screenshot;
    return options;
}

}  // namespace player
