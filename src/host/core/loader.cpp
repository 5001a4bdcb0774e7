/*
 * Brings the host up in one pass: engine settings, shared data records, root objects, then the
 * managers. OnCreate lets OnLoadBeforeHotfix finish before it adds SceneLoginLoader, so that
 * component finds the managers in place. Apart from the audio template's copy, the managers sit
 * together on one scene object and are added in the order written.
 */
#include "host/core/loader.h"

#include "base/error.h"
#include "engine/app/random.h"
#include "engine/app/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "host/assets/asset_manager.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/scene_login_loader.h"
#include "host/core/scene_manager.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/foundation/object_utils.h"
#include "host/foundation/resource_manager.h"
#include "host/foundation/tools.h"
#include "host/net/chat/socket_manager.h"
#include "host/net/token_tool.h"
#include "host/platform/log_info.h"
#include "host/platform/plat_info.h"
#include "host/platform/platform_manager.h"
#include "host/platform/sdk_manager.h"
#include "host/presentation/avatar/head_cache_manager.h"
#include "host/presentation/ui/template_settings.h"

namespace host {

void Loader::OnCreate() {
    OnLoadBeforeHotfix();
    ObjectUtils::TryGetCmpt<SceneLoginLoader>(Owner());
}

void Loader::OnLoadBeforeHotfix() {
    auto& runtime = engine::Runtime::Current();
    auto& platform = engine::Platform::Current();
    runtime.SetTargetFrameRate(60);
    engine::Random::InitState(runtime.GetClock().TickCount());
    Tools::InitRand(runtime.GetClock().TickCount());
    auto& tweens = engine::TweenSystem::Current();
    // Cleared before Init, so that tweens left from an earlier start do not carry over.
    tweens.Clear();
    tweens.Init(false, true, engine::TweenLogLevel::ErrorsOnly);
    TokenTool::InitToken({"Normal"});
    if (platform.Profile().platform != engine::RuntimePlatform::WindowsPlayer) platform.fullScreen = true;
    platform.sleepTimeout = -1;
    platform.multiTouch = true;
    // A restarted load would otherwise keep a time scale changed during play.
    runtime.SetTimeScale(1);
    DataUtils::SetObject("PlatInfo", PlatInfo::Create());
    // A fresh funnel record per start, so a restarted load reports its steps again from the first.
    DataUtils::SetObject("LogInfo", LogInfo::Create());

    auto* module = engine::SceneObject::Create("GameRunTimeModule");
    auto* spineRoot = engine::SceneObject::Create("GameSpineRoot");
    auto* spinePrefabRoot = engine::SceneObject::Create("GameSpinePrefabRoot");
    // The skeleton manager parents its copies and hidden templates under these two.
    for (auto* root : {spineRoot, spinePrefabRoot}) {
        ObjectUtils::TryGetCmpt<UIDontDestroyOnLoad>(*root);
        engine::RectOf(*root);
    }

    ObjectUtils::TryGetCmpt<AssetManager>(*module);
    ObjectUtils::TryGetCmpt<VelloMainThreadDispatcher>(*module);
    // HotfixedManager builds its Lua environment in its creation step, so SetEnvironmentSetup must
    // have been called by now for the bindings to be in it. That step also keeps this shared
    // object across scene loads, and with it the other managers.
    ObjectUtils::TryGetCmpt<HotfixedManager>(*module);
    ObjectUtils::TryGetCmpt<PlatformManager>(*module);
    ObjectUtils::TryGetCmpt<Custom::SceneManager>(*module);
    ObjectUtils::TryGetCmpt<HeadCacheManager>(*module);
    ObjectUtils::TryGetCmpt<SocketManager>(*module);

    // The package must carry this template; without it the start-up ends here.
    auto* audio = ResourceManager::GetResource<engine::SceneObject>("Controllers/AudioManager");
    // The throw also skips SdkManager below and SceneLoginLoader in OnCreate, so neither is added
    // to a half-built host.
    if (!audio) throw base::Error("the built-in template Controllers/AudioManager is missing");
    auto& instance = engine::Instantiate(*audio);
    instance.SetName(audio->Name());
    // Last: its creation step starts the outside-service sequence, which needs all of the above.
    ObjectUtils::TryGetCmpt<SdkManager>(*module);

    if (auto* reporter = engine::SceneObject::Find("Reporter")) runtime.Destroy(reporter);
    if (auto* assets = AssetManager::Instance()) assets->CheckNewPackage();
}

}  // namespace host
