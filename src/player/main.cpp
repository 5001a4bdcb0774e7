// reelhost: runs a packaged game, or a game folder as the editor would. It stands in for the app
// build: it reads the deployment settings and hands them to the host, lays out the folders, and
// runs frames.
#include "base/error.h"
#include "base/log.h"
#include "bindings/bind_all.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_device.h"
#include "engine/content/builtin_scenes.h"
#include "engine/content/component_registry.h"
#include "engine/content/deployment.h"
#include "engine/device/platform.h"
#include "engine/render/display.h"
#include "engine/render/texture_assets.h"
#include "engine/ui/ui_system.h"
#include "engine/web/web_service.h"
#include "host/assets/asset_manager.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/build_manager.h"
#include "host/net/chat/chat_protobuf_decoder.h"
#include "host/net/http/http_manager.h"
#include "player/app_layout.h"
#include "player/frame_loop.h"
#include "player/options.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <cstdio>
#include <filesystem>

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "reelhost: %s\n", line.c_str());
    return 1;
}

host::ResMode ResModeOf(const std::string& name) {
    if (name == "Editor") return host::ResMode::Editor;
    if (name == "Local") return host::ResMode::Local;
    return host::ResMode::Download;
}

int Run(const player::Options& options) {
    const auto layout = player::LayOut(options.package, options.data);
    const auto& deployment = layout.deployment;
    const auto profile =
        options.device ? engine::DeviceProfile::FromFile(*options.device) : engine::DeviceProfile{};
    engine::Platform platform(profile, layout.paths);
    engine::Platform::Install(&platform);
    engine::RealClock clock;
    engine::Runtime runtime(clock);
    if (deployment.caFile) {
        // The package (or game folder) carries the file beside deployment.json; a relative name is
        // read from there, not from wherever the player was started.
        const auto caFile =
            std::filesystem::absolute(layout.deploymentFile).parent_path() / *deployment.caFile;
        try {
            runtime.Web().SetExtraCaFile(caFile);
        } catch (const base::Error& failure) {
            // The message names the file.
            return Fail(layout.deploymentFile.string() + ": caFile: " + failure.what());
        }
    }

    // What the app build would compile in.
    host::BuildManager::SetBuildSettings({.releaseServerUrl = deployment.contentServer,
                                          .runtimeMode = deployment.runtimeMode == "Debug"
                                                             ? host::RuntimeMode::Debug
                                                             : host::RuntimeMode::Release,
                                          .resMode = ResModeOf(deployment.resMode),
                                          .designMode = deployment.designMode,
                                          .forceVersion = deployment.forceVersion,
                                          .gameServerUrl = deployment.gameServer,
                                          .chatServerIp = deployment.chatHost,
                                          .chatServerPort = deployment.chatPort});
    host::AssetManager::SetBundleKey(deployment.bundleKey);
    host::ChatProtobufDecoder::SetSocketKey(deployment.socketKey);
    try {
        host::AESTool::SetSettings(deployment.aesPassword, deployment.aesSalt, deployment.aesIv);
    } catch (const base::Error& failure) {
        return Fail(layout.deploymentFile.string() + ": aesSalt or aesIv: " + failure.what());
    }
    try {
        host::HttpManager::SetSettings({.payloadKey = deployment.payloadKey,
                                        .loginKeyBytes = deployment.loginKeyBytes,
                                        .logKeyBytes = deployment.logKeyBytes,
                                        .messageAddend = deployment.messageAddend});
    } catch (const base::Error& failure) {
        return Fail(layout.deploymentFile.string() + ": " + failure.what());
    }
    // The outside services live for the whole process, across in-process restarts.
    std::unique_ptr<sdk::ServiceContext> serviceContext;
    try {
        serviceContext = std::make_unique<sdk::ServiceContext>(
            sdk::ServiceContext::Options{.recordFile = layout.paths.appData / "services.jsonl",
                                         .behaviours = profile.services,
                                         .settings = deployment.services});
    } catch (const base::Error& failure) {
        return Fail(failure.what());
    }
    sdk::ServiceContext::Install(serviceContext.get());
    const auto services = sdk::MakeStandIns(*serviceContext, layout.paths.appData);
    sdk::Services::Install(services.get());
    host::HotfixedManager::SetEnvironmentSetup(bindings::BindAll);
    host::RegisterComponentTypes();
    engine::RegisterTextureAssets();
    engine::RegisterAudioAssets();
    // The UI's pass goes first in the drawing stage, so its items reach the display's frame.
    engine::UiSystem::Install(runtime);
    engine::Display display(runtime, {.title = "Reelhost",
                                      .screenWidth = profile.screenWidth,
                                      .screenHeight = profile.screenHeight,
                                      .headless = options.headless,
                                      .drawWhenHeadless = options.screenshot.has_value()});
    // Headless runs open no sound device; sources still keep their time by the clock.
    engine::AudioDevice audio(
        runtime, {.output = options.headless ? engine::AudioOutput::None : engine::AudioOutput::Speakers});
    runtime.SetSceneBuilder(engine::BuildBuiltinScene);
    runtime.LoadSceneNow("Login");
    player::RunFrames(runtime, options.seconds);
    const bool shot = !options.screenshot || display.SaveScreenshot(*options.screenshot);
    runtime.Shutdown();
    sdk::Services::Install(nullptr);
    sdk::ServiceContext::Install(nullptr);
    platform.GetPreferences().SaveIfChanged();
    engine::Platform::Install(nullptr);
    if (!shot) return 1;
    return runtime.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = player::ParseOptions(argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
