#include "player/host_setup.h"

#include "base/error.h"
#include "bindings/bind_all.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_assets.h"
#include "engine/content/component_registry.h"
#include "engine/device/notification_settings.h"
#include "engine/render/texture_assets.h"
#include "engine/web/web_service.h"
#include "host/assets/asset_manager.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/build_manager.h"
#include "host/net/chat/chat_protobuf_decoder.h"
#include "host/net/http/http_manager.h"
#include "sdk/notifications.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

namespace player {
namespace {

host::ResMode ResModeOf(const std::string& name) {
    if (name == "Editor") return host::ResMode::Editor;
    if (name == "Local") return host::ResMode::Local;
    return host::ResMode::Download;
}

}  // namespace

void ApplyDeployment(const AppLayout& layout, engine::Runtime& runtime) {
    const auto& deployment = layout.deployment;
    const auto where = layout.deploymentFile.string() + ": ";
    if (deployment.caFile) {
        // The package (or game folder) carries the file beside deployment.json; a relative name is
        // read from there, not from wherever the player was started.
        const auto caFile =
            std::filesystem::absolute(layout.deploymentFile).parent_path() / *deployment.caFile;
        try {
            runtime.Web().SetExtraCaFile(caFile);
        } catch (const base::Error& failure) {
            throw base::Error(where + "caFile: " + failure.what());  // the message names the file
        }
    }
    host::BuildManager::SetBuildSettings({.releaseServerUrl = deployment.contentServer,
                                          .runtimeMode = deployment.runtimeMode == "Debug"
                                                             ? host::RuntimeMode::Debug
                                                             : host::RuntimeMode::Release,
                                          .resMode = ResModeOf(deployment.resMode),
                                          .designMode = deployment.designMode,
                                          .forceVersion = deployment.forceVersion});
    host::AssetManager::SetBundleKey(deployment.bundleKey);
    host::ChatProtobufDecoder::SetSocketKey(deployment.socketKey);
    try {
        host::AESTool::SetSettings(deployment.aesPassword, deployment.aesSalt, deployment.aesIv);
    } catch (const base::Error& failure) {
        throw base::Error(where + "aesSalt or aesIv: " + failure.what());
    }
    try {
        host::HttpManager::SetSettings({.payloadKey = deployment.payloadKey,
                                        .loginKeyBytes = deployment.loginKeyBytes,
                                        .logKeyBytes = deployment.logKeyBytes,
                                        .messageAddend = deployment.messageAddend});
    } catch (const base::Error& failure) {
        throw base::Error(where + failure.what());
    }
    host::HotfixedManager::SetEnvironmentSetup(bindings::BindAll);
    host::RegisterComponentTypes();
    engine::RegisterTextureAssets();
    engine::RegisterAudioAssets();
}

InstalledServices::InstalledServices(const AppLayout& layout, const base::Json& behaviours) {
    try {
        context = std::make_unique<sdk::ServiceContext>(
            sdk::ServiceContext::Options{.recordFile = layout.paths.appData / "services.jsonl",
                                         .behaviours = behaviours,
                                         .settings = layout.deployment.services});
    } catch (const base::FormatError& failure) {
        throw base::FormatError(layout.deploymentFile.string() + " or the device file: " + failure.what());
    }
    sdk::ServiceContext::Install(context.get());
    services = sdk::MakeStandIns(*context, layout.paths.appData);
    sdk::Services::Install(services.get());
    // The system's notification settings are the notification service's to answer.
    engine::SetNotificationSettings(
        [notifications = services->notifications.get()](const std::string& channel) {
            return notifications->NotificationsEnabled(channel);
        });
}

InstalledServices::~InstalledServices() {
    engine::SetNotificationSettings(nullptr);
    sdk::Services::Install(nullptr);
    services.reset();
    sdk::ServiceContext::Install(nullptr);
}

}  // namespace player
