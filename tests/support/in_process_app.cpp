#include "support/in_process_app.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/content/builtin_scenes.h"
#include "engine/ui/ui_system.h"
#include "host/core/scene_manager.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace testing_support {

ProcessUsage MeasureProcess() {
    ProcessUsage usage;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++usage.threads;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++usage.descriptors;
    --usage.descriptors;  // the listing's own descriptor
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    usage.residentKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
    return usage;
}

InProcessApp::InProcessApp(const std::filesystem::path& givenRoot, const std::string& packTool,
                           const std::string& sample)
    : root(givenRoot) {
    const auto package = root / "package";
    const auto copy = root / "game";
    std::filesystem::copy(sample, copy, std::filesystem::copy_options::recursive);
    auto deployment = base::ParseJson(base::ReadFileText(copy / "deployment.json"), "deployment");
    game = std::make_unique<devserver::GameServer>(
        devserver::GameSettings{.payloadKey = deployment["payloadKey"].get<std::string>(),
                                .loginProof = base::FromHex(deployment["loginKeyBytes"].get<std::string>()),
                                .messageAddend = deployment["messageAddend"].get<std::int64_t>()},
        0);
    chat = std::make_unique<devserver::ChatServer>(deployment["socketKey"].get<std::string>(), 0, false);
    // The sample's scripts take their servers from their own content.
    base::WriteFileAtomically(copy / "Assets/HotAssets/LuaScript/Game/Servers.lua",
                              "return { game = \"" + game->RootUrl() +
                                  "\", chat = \"127.0.0.1\", chatPort = " + std::to_string(chat->Port()) +
                                  ", timeOutMs = 12000 }\n");
    const auto command = packTool + " package '" + copy.string() + "' '" + package.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0) throw base::Error("cannot pack the sample: " + command);
    const auto file = package / "deployment.json";
    deployment = base::ParseJson(base::ReadFileText(file), "deployment");
    deployment["resMode"] = "Local";  // the content comes from the package; no content server
    base::WriteFileAtomically(file, deployment.dump());
    std::filesystem::copy(package / "Bundle", root / "AssetBundles_Android");
    std::filesystem::create_directories(root / "data");
    base::WriteFileAtomically(root / "data/preferences.json",
                              std::string_view(R"({"sample.autoSpins": 1000000})"));

    for (const char* part :
         {"GameMain.Start", "logged in: ", "chat: connected", "SdkManager HandleSystemPopLogic end"})
        watched.emplace_back(part, 0);
    recent.resize(300);
    sink = base::log::AddSink([this](base::LogLevel, std::string_view line) {
        const std::lock_guard guard(linesLock);
        for (auto& [part, count] : watched) count += line.find(part) != std::string_view::npos;
        recent[next++ % recent.size()].assign(line);
    });
    layout.emplace(player::LayOut(package, root / "data"));
    platform = std::make_unique<engine::Platform>(engine::DeviceProfile{}, layout->paths);
    engine::Platform::Install(platform.get());
    runtime = std::make_unique<engine::Runtime>(clock);
    player::ApplyDeployment(*layout, *runtime);
    services.emplace(*layout, base::Json::object());
    audio = std::make_unique<engine::AudioDevice>(
        *runtime, engine::AudioDeviceOptions{.output = engine::AudioOutput::None});
    engine::UiSystem::Install(*runtime);
    runtime->SetSceneBuilder(engine::BuildBuiltinScene);
    runtime->LoadSceneNow("Login");
}

InProcessApp::~InProcessApp() {
    if (runtime) runtime->Shutdown();
    audio.reset();
    runtime.reset();
    services.reset();
    engine::Platform::Install(nullptr);
    chat.reset();
    game.reset();
    base::log::RemoveSink(sink);
}

bool InProcessApp::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return true;
        clock.Advance(1.0 / 60);
        runtime->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool InProcessApp::UntilPlaying(int times) {
    return FramesUntil([&] { return Count("logged in: ") >= times && Count("chat: connected") >= times; });
}

void InProcessApp::Restart() {
    auto* scenes = host::Custom::SceneManager::Instance();
    if (!scenes) throw base::Error("no scene manager to restart with");
    scenes->RestartToLoginScene();
}

int InProcessApp::Count(std::string_view part) const {
    const std::lock_guard guard(linesLock);
    for (const auto& [watchedPart, count] : watched)
        if (watchedPart == part) return count;
    return 0;
}

std::string InProcessApp::Log() const {
    const std::lock_guard guard(linesLock);
    std::string text;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const auto& line = recent[(next + i) % recent.size()];
        if (!line.empty()) text += line + "\n";
    }
    return text;
}

}  // namespace testing_support
