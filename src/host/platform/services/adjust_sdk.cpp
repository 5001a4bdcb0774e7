/*
 * Starts the attribution service when the controller is created and hands later requests on to it.
 * The order of creation matters: the analytics controller must already exist, and its id and the
 * account id are registered as global callback parameters before the service starts. The deferred
 * link and the Google advertising id arrive later through callbacks; both cross to the main thread
 * by the dispatcher and are stored in fields only if the component is still there.
 */
#include "host/platform/services/adjust_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/face_book_sdk.h"
#include "host/platform/services/service_user_id.h"
#include "host/platform/services/thinking_sdk.h"
#include "sdk/attribution.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <fmt/core.h>

namespace host {
namespace {

// The service is looked up anew for each operation, and its absence becomes an exception with a
// clear message instead of a null dereference.
sdk::AttributionService& Attribution() {
    auto& services = sdk::Services::Current();
    if (!services.attribution) throw base::Error("AdjustSdk: no attribution service is installed");
    return *services.attribution;
}

/// Hands the link to the component on the receiving object, on the main thread.
void DeliverDeepLink(const std::string& url) {
    // The receiver is searched for when the task runs, not when the link arrives, so a controller
    // created in between can still take it.
    VelloMainThreadDispatcher::Enqueue([url] {
        auto* receiver = engine::SceneObject::Find(AdjustSdk::ObjectName);
        auto* component = receiver ? receiver->GetComponent<AdjustSdk>() : nullptr;
        if (!component) {
            base::log::Warning("AdjustSdk: a deferred deep link arrived with no \"{}\" to take it",
                               AdjustSdk::ObjectName);
            return;
        }
        component->DeepLinkCallBack(url);
    });
}

}  // namespace

std::string AdjustSdk::AppToken() {
    return sdk::ServiceContext::Current().Setting("attribution", "appToken");
}

void AdjustSdk::OnCreate() {
    SingletonUtils::OnCreate();
    auto* analytics = ThinkingSdk::Instance();
    if (!analytics) throw base::Error("AdjustSdk: the analytics controller does not exist yet");
    auto& attribution = Attribution();
    const auto distinctId = analytics->GetDistinctId();
    const auto accountId = ServiceUserId();
    // Set ahead of Start, so that both are in place for whatever the service sends from then on.
    // The ids are read once; this class does not pass on a later change.
    attribution.AddGlobalCallbackParameter("ta_distinct_id", distinctId);
    attribution.AddGlobalCallbackParameter("ta_account_id", accountId);

    // One flag drives both the sandbox and the verbose log, so the Debug runtime mode switches the
    // two together.
    const bool debug = BuildManager::RuntimeMode == RuntimeMode::Debug;
    attribution.Start({.appToken = AppToken(),
                       .sandbox = debug,
                       .verboseLogging = debug,
                       .socialAppId = FaceBookSdk::AppID(),
                       .launchDeferredDeepLink = true,
                       .deferredDeepLink = DeliverDeepLink});
    base::log::Info("AdjustSdk adid: {},idfa: {},idfv: {},distinctID: {},accountID: {}", attribution.Adid(),
                    attribution.Idfa(), attribution.Idfv(), distinctId, accountId);
    CheckGetGoogleAdid();
    Owner().KeepAcrossSceneLoads();
}

void AdjustSdk::CheckGetGoogleAdid() {
    // The answer may come after this component is gone (an in-process restart): it then only logs.
    Attribution().RequestGoogleAdid([self = engine::Handle<AdjustSdk>(this)](const std::string& adid) {
        base::log::Info("AdjustSdk GoogleAdid: {}", adid);
        // The handle is tested inside the queued task, because the component may still go away
        // between the answer and the task's turn.
        VelloMainThreadDispatcher::Enqueue([self, adid] {
            if (auto* component = self.TryGet()) component->GoogleAdid = adid;
        });
    });
}

std::string AdjustSdk::GetAdjustID() const {
    return Attribution().Adid();
}

std::string AdjustSdk::GetIDFA() const {
    return Attribution().Idfa();
}

std::string AdjustSdk::GetIDFV() const {
    return Attribution().Idfv();
}

std::string AdjustSdk::GetAmazonId() const {
    return Attribution().AmazonAdid();
}

void AdjustSdk::SendEvent(const std::string& eventToken,
                          const std::optional<std::map<std::string, std::string>>& eventDict) {
    sdk::AttributionService::Event event{.token = eventToken, .callbackParameters = {}};
    // An empty map sends the same event as an absent one. The map is sorted, so pairs given as
    // b=2, a=1 go out as a=1, b=2.
    if (eventDict) {
        for (const auto& [key, value] : *eventDict) {
            base::log::Info("AdjustSdk SendEvent Tokent: {}, Key: {}, Value: {}", eventToken, key, value);
            event.callbackParameters.emplace_back(key, value);
        }
    }
    Attribution().TrackEvent(event);
}

void AdjustSdk::DeepLinkCallBack(const std::string& deepLinkURL) {
    base::log::Info("Deeplink URL: {}", deepLinkURL);
    // A later link replaces the earlier one; no list is kept.
    deepLink = deepLinkURL;
}

}  // namespace host
