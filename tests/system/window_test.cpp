// Opens the player in a real window on a virtual X display and clicks it with the pointer, as a
// person would: the start button, then the confirm button of the popup it opens.
#include "support/temp_folder.h"

#include "base/files.h"
#include "base/json.h"
#include "system/player_process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            text.append(buffer.data(), n);
        pclose(pipe);
    }
    return text;
}

bool Installed(const char* program) {
    return !Output(std::string("command -v ") + program).empty();
}

pid_t Spawn(const std::string& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits, a bounded time, until `ready` holds.
template <class F>
bool WaitFor(F&& ready, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
}

// Packs the sample into `folder` to run from the package alone, on a phone-shaped screen.
bool PackForLocalRuns(const testing_support::TempFolder& folder) {
    if (std::system((std::string(REELHOST_PACK) + " package '" + REELHOST_SAMPLE + "' '" +
                     (folder / "package").string() + "' > /dev/null")
                        .c_str()) != 0)
        return false;
    std::ofstream(folder / "device.json") << R"({"screen": [720, 1280]})";
    // The content comes from the package here: no server is needed to click through.
    auto deployment = base::ParseJson(base::ReadFileText(folder / "package/deployment.json"), "deployment");
    deployment["resMode"] = "Local";
    base::WriteFileAtomically(folder / "package/deployment.json", deployment.dump());
    // The local build folder sits beside the package.
    std::filesystem::copy(folder / "package/Bundle", folder / "AssetBundles_Android");
    return true;
}

// A virtual X display; its process, or 0 when it did not come up.
pid_t StartDisplay(const std::string& display) {
    const pid_t server = Spawn("exec Xvfb " + display + " -screen 0 1600x1400x24 -nolisten tcp");
    if (WaitFor([&] { return !Output("DISPLAY=" + display + " xdotool getdisplaygeometry").empty(); }, 10))
        return server;
    Stop(server);
    return 0;
}

}  // namespace

TEST(Window, APointerClickConfirmsThePopup) {
    if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    testing_support::TempFolder folder;
    ASSERT_TRUE(PackForLocalRuns(folder));
    const std::string display = ":" + std::to_string(50 + getpid() % 40);
    const pid_t server = StartDisplay(display);
    ASSERT_TRUE(server > 0);

    const auto log = folder / "player.log";
    const pid_t player =
        Spawn("DISPLAY=" + display + " ASAN_OPTIONS=detect_leaks=0 exec " + REELHOST_PLAYER + " --package '" +
              (folder / "package").string() + "' --data '" + (folder / "data").string() + "' --device '" +
              (folder / "device.json").string() + "' --seconds 30 > '" + log.string() + "' 2>&1");
    const bool started =
        // The sanitizer builds take many times longer to start.
        WaitFor([&] { return ReadAll(log).find("GameMain.Start") != std::string::npos; }, 90);
    const auto window =
        Output("DISPLAY=" + display + " xdotool search --sync --onlyvisible --name Reelhost | head -1");
    std::string failure;
    if (!started || window.empty()) failure = "the window did not come up";

    // The screen is 720 by 1280 and fits the virtual display, so window pixels are screen pixels.
    // The start button sits 200 pixels below the centre, the popup's confirm 170 pixels below it.
    const auto click = [&](int x, int y) {
        std::system(("DISPLAY=" + display + " xdotool mousemove --window " +
                     window.substr(0, window.find('\n')) + " " + std::to_string(x) + " " + std::to_string(y) +
                     " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1")
                        .c_str());
    };
    if (failure.empty()) {
        click(360, 640 + 200);
        if (!WaitFor([&] { return ReadAll(log).find("start pressed") != std::string::npos; }, 10))
            failure = "the start button was not pressed";
    }
    if (failure.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        click(360, 640 + 170);
        if (!WaitFor([&] { return ReadAll(log).find("popup confirmed") != std::string::npos; }, 10))
            failure = "the popup's confirm did not run its action";
    }
    Stop(player);
    Stop(server);
    EXPECT_EQ(failure, "") << ReadAll(log);
}

// Guards against the values a game saved on going to the background being lost when the system
// then ends the app, as a phone does, without another call.
TEST(Window, WhatTheGameSavedOnAPauseOutlivesAKill) {
    if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
    testing_support::TempFolder folder;
    ASSERT_TRUE(PackForLocalRuns(folder));
    const std::string display = ":" + std::to_string(50 + (getpid() + 20) % 40);
    const pid_t server = StartDisplay(display);
    ASSERT_TRUE(server > 0);
    const auto patience = testing_support::PlayerPatience();
    const std::vector<std::string> run = {REELHOST_PLAYER,
                                          "--package",
                                          (folder / "package").string(),
                                          "--data",
                                          (folder / "data").string(),
                                          "--device",
                                          (folder / "device.json").string(),
                                          "--seconds",
                                          "60"};
    std::string failure;
    {
        setenv("DISPLAY", display.c_str(), 1);
        testing_support::PlayerProcess player(run);
        unsetenv("DISPLAY");
        if (!player.WaitFor("GameMain.Start", patience)) failure = "the game did not start";
        const auto window =
            Output("DISPLAY=" + display + " xdotool search --sync --onlyvisible --name Reelhost");
        // Hiding the window minimises it, which pauses the app.
        if (failure.empty())
            std::system(("DISPLAY=" + display + " xdotool windowunmap " + window.substr(0, window.find('\n')))
                            .c_str());
        if (failure.empty() && !player.WaitFor("still in the background a frame later", patience))
            failure = "the window was not minimised: " + player.Output();
        EXPECT_TRUE(player.Printed("paused (1 so far)"));
        player.Kill();
        EXPECT_EQ(player.Wait(), 128 + SIGKILL);
    }
    Stop(server);
    ASSERT_EQ(failure, "");

    auto again = run;
    again.back() = "2";
    again.emplace_back("--headless");
    testing_support::PlayerProcess player(again);
    EXPECT_EQ(player.Wait(), 0);
    EXPECT_TRUE(player.Printed("pauses saved by the earlier runs: 1")) << player.Output();
    EXPECT_TRUE(player.Printed("run 2: the previous run left 1 in the preferences"));
}
