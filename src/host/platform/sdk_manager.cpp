/*
 * Runs the start-up of the outside services as one routine: the online services first, then the
 * login, store and ad wrappers, which are started together and waited for in turn, and last
 * messaging, support and attribution. systemPopCor tells the loading flow whether the routine
 * still runs, so it is set before the first step and cleared at the end or by a stop. Native
 * messages take a separate path: they are parsed here and passed to the ad wrapper.
 */
#include "host/platform/sdk_manager.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/content/instantiate.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/resource_manager.h"
#include "host/platform/log_info.h"
#include "host/platform/services/advertisement_sdk.h"
#include "host/platform/services/ai_help_sdk.h"
#include "host/platform/services/bugly_sdk.h"
#include "host/platform/services/face_book_sdk.h"
#include "host/platform/services/firebase_messaging.h"
#include "host/platform/services/google_sdk.h"
#include "sdk/online_services.h"
#include "sdk/services.h"

#include <atomic>
#include <memory>

namespace host {
namespace {

void InstantiateController(const std::string& path) {
    auto* prefab = ResourceManager::GetResource<engine::SceneObject>(path);
    // A missing template is logged and not thrown, so the start-up sequence goes on without that
    // object.
    if (!prefab) {
        base::log::Error("SdkManager: the built-in template {} is missing", path);
        return;
    }
    // Named like the template, so the in-process restart finds it by that name.
    engine::Instantiate(*prefab).SetName(prefab->Name());
}

std::string StringMember(const base::Json& object, const char* key) {
    // A member of another type reads like an absent one: a number under "Type" gives "".
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void SdkManager::OnCreate() {
    SingletonUtils::OnCreate();
    CheckStartSystemPopCor();
    Owner().KeepAcrossSceneLoads();
}

void SdkManager::OnDestroy() {
    StopSystemPopUICor();
    // Purchases from now on wait until the scripts enter the game again; their ad callbacks go
    // with them.
    GoogleSdk::Instance().enterGameFlag = false;
    AdvertisementSdk::Instance().ResetLuaCallBack();
    SingletonUtils::OnDestroy();
}

void SdkManager::OnPause(bool) {
    AdvertisementSdk::Instance();
}

void SdkManager::CheckStartSystemPopCor() {
    // A second start replaces the first: the running routine is stopped and the old results are
    // emptied before "att" is set again.
    StopSystemPopUICor();
    dictSystemPopResult["att"] = false;
    // The handle is stored before the routine's first wait returns here; a sequence that ends
    // without waiting clears it itself.
    systemPopCor = engine::RoutineHandle{};
    auto handle = StartRoutine(HandleSystemPopLogic());
    // If the routine has already ended inside StartRoutine, storing its handle now would keep
    // IsSystemPopCorOver false for good.
    if (systemPopCor) systemPopCor = handle;
}

void SdkManager::StopSystemPopUICor() {
    if (systemPopCor && systemPopCor->IsRunning()) StopRoutine(*systemPopCor);
    // A stopped routine never reaches its own reset, so the handle is cleared here; otherwise the
    // loading flow would go on waiting.
    systemPopCor.reset();
    dictSystemPopResult.clear();
}

void SdkManager::PopOverATT(std::int32_t) {
    // The status is ignored: whatever the player chose, the prompt counts as done.
    dictSystemPopResult["att"] = true;
}

engine::Routine SdkManager::HandleSystemPopLogic() {
    base::log::Info("SdkManager HandleSystemPopLogic start");
    BuglySdk::Instance();
    // The ad wrapper's OnInitSDK and the Adjust controller both throw when there is no ThinkingSdk
    // instance, so this template comes before either of them.
    InstantiateController("Controllers/ThinkingSdk");
    const auto logInfo = DataUtils::GetObject<LogInfo>("LogInfo");
    // Without a stored LogInfo the reports do nothing. The steps count down from -1 to -6 as the
    // stages pass.
    const auto report = [logInfo](std::int32_t step) {
        if (logInfo) logInfo->SendGameLoadLoading(step, true);
    };
    report(-1);

    base::log::Info("SdkManager WaitingForVelloServicesInit start");
    auto& online = *sdk::Services::Current().online;
    // The answer may come from the services' thread; the flag is all that crosses.
    const auto finished = std::make_shared<std::atomic<bool>>(false);
    // The callback shares ownership of the flag, so an answer that comes after the routine was
    // stopped still writes to live memory.
    online.Initialize([finished] { *finished = true; });
    const engine::Until onlineDone{[finished] { return finished->load(); }};
    co_yield onlineDone;
    const auto state = online.State();
    // A failed start is only reported; the sequence continues with the other services.
    if (state != sdk::OnlineServices::InitState::Initialized) {
        LogInfo::SendClientDebugLogError(
            "VelloServices",
            fmt::format("SdkManager InitVelloService Error! State: {}", sdk::ToString(state)));
    }
    base::log::Info("SdkManager WaitingForVelloServicesInit end state: {}", sdk::ToString(state));

    // All three are started before the first of the waits below, so their start times overlap
    // instead of adding up.
    FaceBookSdk::Instance().CheckInit();
    GoogleSdk::Instance().CheckInit();
    AdvertisementSdk::Instance().OnInitSDK();
    report(-2);

    base::log::Info("SdkManager WaitingForFBInit start");
    const engine::Until loginSettled{[] { return FaceBookSdk::Instance().InitStatus != 0; }};
    co_yield loginSettled;
    base::log::Info("SdkManager WaitingForFBInit end InitState: {}",
                    static_cast<int>(FaceBookSdk::Instance().InitStatus));
    report(-3);

    base::log::Info("SdkManager WaitingForGoogleSdkInit start");
    const engine::Until storeSettled{[] { return GoogleSdk::Instance().InitStatus != 0; }};
    co_yield storeSettled;
    base::log::Info("SdkManager WaitingForGoogleSdkInit end InitState: {}",
                    static_cast<int>(GoogleSdk::Instance().InitStatus));
    report(-4);

    base::log::Info("SdkManager WaitingForAdInitOk start");
    // Ends on 1 from the service or on -1 from the wrapper's own timeout, so a silent ad service
    // does not block loading for ever.
    const engine::Until adsSettled{[] { return AdvertisementSdk::Instance().InitStatus != 0; }};
    co_yield adsSettled;
    base::log::Info("SdkManager WaitingForAdInitOk end InitState: {}",
                    static_cast<int>(AdvertisementSdk::Instance().InitStatus));
    report(-5);

    FirebaseMessaging::Instance();
    auto& support = AIHelpSdk::Instance();
    // The failure counts start afresh with each sequence, while Init is skipped if an earlier
    // sequence already completed it.
    support.initFailedCount = 0;
    support.loginFailedCount = 0;
    if (!support.mIsInit) support.Init();
    base::log::Info("SdkManager . Begin Init Adjust.");
    InstantiateController("Controllers/Adjust");
    co_yield engine::NextFrame{};

    // From here IsSystemPopCorOver answers true, although the last report is still to come.
    systemPopCor.reset();
    report(-6);
    base::log::Info("SdkManager HandleSystemPopLogic end");
}

void SdkManager::GetNativeMessage(const std::string& nativeParam) {
    base::log::Info("{}", nativeParam);
    std::string platform, type, param;
    try {
        const auto message = base::ParseJson(nativeParam, "native message");
        if (!message.is_object()) throw base::FormatError("not a JSON object");
        platform = StringMember(message, "Platform");
        type = StringMember(message, "Type");
        param = StringMember(message, "Param");
    } catch (const std::exception& e) {
        // After a failed parse `type` is still empty, so neither branch below is taken.
        base::log::Info("GetNativeMessage Error: {}", e.what());
    }
    base::log::Info("[NativeCall] Platform: {} , Type:{} , Param : {}", platform, type, param);
    if (type == "PrivacyRequired") {
        AdvertisementSdk::Instance().SetConsent();
    } else if (type == "ClosePrivacy") {
        AdvertisementSdk::Instance().OnShowPrivacyOptionsCb();
    }
}

}  // namespace host
