// reelhost: runs a packaged game, or a game folder as the editor would. It stands in for the app
// build: it reads the deployment settings and hands them to the host, lays out the folders, and
// runs frames.
#include "base/error.h"
#include "base/log.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/content/builtin_scenes.h"
#include "engine/device/platform.h"
#include "engine/render/display.h"
#include "engine/ui/ui_system.h"
#include "player/app_layout.h"
#include "player/frame_loop.h"
#include "player/host_setup.h"
#include "player/options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "reelhost: %s\n", line.c_str());
    return 1;
}

// The host app killed the process. After it started the app's own launch activity, this is a
// restart: the process image is replaced by a fresh start with the same arguments.
[[noreturn]] void EndProcess(bool relaunch, char** argv) {
    std::fflush(nullptr);
    if (!relaunch) std::_Exit(0);
    base::log::Info("relaunching the app");
    // The new image inherits no descriptor of this one: sockets and files end with the process.
    close_range(3, ~0u, 0);
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "reelhost: the relaunch failed: %s\n", std::strerror(errno));
    std::_Exit(1);
}

int Run(const player::Options& options, char** argv) {
    const auto layout = player::LayOut(options.package, options.data);
    const auto profile =
        options.device ? engine::DeviceProfile::FromFile(*options.device) : engine::DeviceProfile{};
    engine::Platform platform(profile, layout.paths);
    engine::Platform::Install(&platform);
    platform.onProcessKilled = [argv](bool relaunch) { EndProcess(relaunch, argv); };
    engine::RealClock clock;
    engine::Runtime runtime(clock);
    // The outside services live for the whole process, across in-process restarts.
    std::optional<player::InstalledServices> services;
    try {
        player::ApplyDeployment(layout, runtime);
        services.emplace(layout, profile.services);
    } catch (const base::Error& failure) {
        return Fail(failure.what());
    }
    // A headless run opens no sound device; sound still plays by the clock.
    engine::AudioDevice audio(
        runtime, {.output = options.headless ? engine::AudioOutput::None : engine::AudioOutput::Speakers});
    // The UI's pass goes first in the drawing stage, so its items reach the display's frame.
    engine::UiSystem::Install(runtime);
    engine::Display display(runtime, {.title = "Reelhost",
                                      .screenWidth = profile.screenWidth,
                                      .screenHeight = profile.screenHeight,
                                      .headless = options.headless,
                                      .drawWhenHeadless = options.screenshot.has_value()});
    runtime.SetSceneBuilder(engine::BuildBuiltinScene);
    runtime.LoadSceneNow("Login");
    player::RunFrames(runtime, options.seconds);
    const bool screenshotSaved = !options.screenshot || display.SaveScreenshot(*options.screenshot);
    runtime.Shutdown();
    services.reset();
    platform.GetPreferences().SaveIfChanged();
    engine::Platform::Install(nullptr);
    if (!screenshotSaved) return 1;
    return runtime.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = player::ParseOptions(argc, argv);
    try {
        return Run(options, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
