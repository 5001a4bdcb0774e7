/*
 * Wraps the ad service for the scripts: it starts the service under a timeout, loads and shows
 * rewarded and interstitial ads, and turns the service's events into script callbacks. InitStatus
 * carries the outcome of the start: 0 while it is open, 1 once the service has answered, -1 if the
 * timeout came first. Events do not call the scripts directly but queue a task for the main
 * thread, which picks the callback registered at that moment. The queued tasks hold weak pointers,
 * so they do nothing once the wrapper is gone.
 */
#include "host/platform/services/advertisement_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/tween/tween_system.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/thinking_sdk.h"
#include "sdk/ads.h"
#include "sdk/attribution.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

namespace host {
namespace {

// How the attribution service tells revenue of this mediation from other ad sources.
constexpr const char* RevenueSource = "ad_mediation";

// Throws when no ad service is installed. Code that must also work without one, such as Destroy,
// tests for the service itself instead of calling this.
sdk::AdService& Ads() {
    auto& services = sdk::Services::Current();
    if (!services.ads) throw base::Error("AdvertisementSdk: no ad service is installed");
    return *services.ads;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void ReportRevenue(const sdk::AdInfo& info) {
    auto* attribution = sdk::Services::Exists() ? sdk::Services::Current().attribution.get() : nullptr;
    // Without an attribution service the revenue is dropped quietly, so ads still work in such a
    // setup.
    if (!attribution) return;
    attribution->TrackAdRevenue({.source = RevenueSource,
                                 .revenue = info.revenue,
                                 .currency = "USD",
                                 .network = info.networkName,
                                 .adUnit = info.adUnitId,
                                 .placement = info.placement});
}

}  // namespace

std::string AdvertisementSdk::RewardedAdUnitId() {
    return sdk::ServiceContext::Current().Setting("ads", "rewardedUnit");
}

std::string AdvertisementSdk::InterstitialAdUnitId() {
    return sdk::ServiceContext::Current().Setting("ads", "interstitialUnit");
}

AdvertisementSdk::AdvertisementSdk() = default;
AdvertisementSdk::~AdvertisementSdk() = default;

void AdvertisementSdk::OnInitSDK() {
    // Only a completed start is final. While the status is 0, or after a timeout has made it -1,
    // another call begins again with a fresh timeout.
    if (InitStatus == 1) return;
    // A timer left from an earlier attempt would otherwise fire early and mark this attempt as
    // failed.
    StopTimeout();
    // This needs an object owned by a shared_ptr. Without such an owner the pointer is empty, and
    // the callbacks made from it silently do nothing.
    const std::weak_ptr weak = weak_from_this();
    initTimeoutAction =
        engine::TweenSystem::Current().NewSequence().AppendInterval(INITTIMEOUT).AppendCallback([weak] {
            const auto self = weak.lock();
            if (!self) return;
            // The sequence is at its end here, so its handle is simply dropped.
            self->initTimeoutAction = {};
            std::int32_t starting = 0;
            // Only a 0 becomes -1. If the service's thread has just stored 1, the exchange fails
            // and the success stands; a plain store would overwrite it.
            self->InitStatus.compare_exchange_strong(starting, -1);
        });

    auto& ads = Ads();
    // However often the start runs, one handler answers the service's initialisation.
    if (initialisedSubscription) ads.RemoveInitialisedHandler(initialisedSubscription);
    // Subscribed before Initialise is called, so that even an immediate answer finds its handler.
    initialisedSubscription = ads.AddInitialisedHandler([weak] {
        if (const auto self = weak.lock()) self->OnInitialised();
    });
    ads.SetExtraParameter("disable_audio_session", "true");

    auto* analytics = ThinkingSdk::Instance();
    if (!analytics) throw base::Error("AdvertisementSdk: the analytics controller does not exist yet");
    const auto distinctId = analytics->GetDistinctId();
    base::log::Info("AdvertisementSdk OnInitSDK DistinctID: {}", distinctId);
    // Set before Initialise, so the ad service starts out with the same id that analytics uses for
    // this player.
    ads.SetUserId(distinctId);
    if (BuildManager::RuntimeMode == RuntimeMode::Debug) ads.SetVerboseLogging(true);
    // Must come before Initialise: a service that answers within the call stores 1, and a reset
    // after it would wipe that out. After a timeout this also takes the -1 back, so that waiting
    // code sees an open start again.
    InitStatus = 0;
    ads.Initialise();
}

// On the service's thread: the state is set at once, the rest waits for the main thread.
void AdvertisementSdk::OnInitialised() {
    // Also replaces a -1, so an answer that comes after the timeout still counts. Code that waits
    // on the status may see the 1 before the task below has run, and so before the first ads are
    // requested.
    InitStatus = 1;
    VelloMainThreadDispatcher::Enqueue([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        // Until this task runs the timeout may still fire, but it then finds 1 and leaves the
        // status alone.
        self->StopTimeout();
        auto& ads = Ads();
        const bool consentPlatform = ads.HasSupportedConsentPlatform();
        // Consent is set before the first Load, so that no ad is requested without it having been
        // stated.
        ads.SetHasUserConsent(consentPlatform);
        // The handlers have to be in place before the loads below, or the event of a quick load
        // would be missed.
        self->SubscribeUnitEvents();
        ads.Load(sdk::AdKind::Rewarded, RewardedAdUnitId());
        ads.Load(sdk::AdKind::Interstitial, InterstitialAdUnitId());
        base::log::Info("AdvertisementSdk: the ad service is initialised. Consent platform: {}",
                        TrueFalse(consentPlatform));
    });
}

void AdvertisementSdk::SubscribeUnitEvents() {
    auto& ads = Ads();
    // A service that reports its start twice must not get every event twice.
    if (rewardedSubscription) ads.RemoveHandlers(rewardedSubscription);
    if (interstitialSubscription) ads.RemoveHandlers(interstitialSubscription);
    const std::weak_ptr weak = weak_from_this();
    // This helper and the next are copied into the handlers. They take a pointer to a member, not
    // the callback's present value, so a handler subscribed once keeps working when the scripts
    // register new callbacks.
    const auto queue = [weak](Callback AdvertisementSdk::*callback) {
        if (const auto self = weak.lock()) self->Queue(callback);
    };
    const auto queueFailed = [weak](FailedCallback AdvertisementSdk::*callback, std::string kind,
                                    std::string message) {
        if (const auto self = weak.lock()) self->QueueFailed(callback, std::move(kind), std::move(message));
    };

    rewardedSubscription = ads.AddHandlers(
        sdk::AdKind::Rewarded,
        {.loaded =
             [weak, queue](const sdk::AdInfo& info) {
                 base::log::Info("AdvertisementSdk: I got RewardedVideoOnAdAvailable With AdInfo {}",
                                 info.Text());
                 // Stored before the callback is queued, so the text is already there when the
                 // script's callback runs and asks for it.
                 if (const auto self = weak.lock()) self->luaLoadSuccessAdInfo.Set(info.Text());
                 queue(&AdvertisementSdk::luaLoadSuccessCallBack);
             },
         .loadFailed =
             [queueFailed](const std::string&, const sdk::AdError& error) {
                 base::log::Info("AdvertisementSdk: I got RewardedVideoOnAdLoadFailedEvent With Error {}",
                                 error.Text());
                 // Loading and showing share one failure callback; the first argument,
                 // "LoadFailed" or "ShowFailed", tells the script which of them went wrong.
                 queueFailed(&AdvertisementSdk::luaFailedCallBack, "LoadFailed", error.Text());
             },
         .displayFailed =
             [queueFailed](const sdk::AdError& error, const sdk::AdInfo& info) {
                 base::log::Info(
                     "AdvertisementSdk: I got OnRewardedAdFailedToDisplayEvent With Error {}And AdInfo {}",
                     error.Text(), info.Text());
                 queueFailed(&AdvertisementSdk::luaFailedCallBack, "ShowFailed",
                             "Error :" + error.Text() + "And AdInfo " + info.Text());
             },
         .displayed =
             [queue](const sdk::AdInfo& info) {
                 base::log::Info("AdvertisementSdk: I got OnRewardedAdDisplayedEvent Event. And AdInfo {}",
                                 info.Text());
                 queue(&AdvertisementSdk::luaAdOpenCallBack);
             },
         .clicked = [](const sdk::AdInfo&) { base::log::Info("AdvertisementSdk: Rewarded ad clicked"); },
         .hidden =
             [queue](const sdk::AdInfo& info) {
                 base::log::Info("AdvertisementSdk: I got OnRewardedAdDismissedEvent Event. And AdInfo {}",
                                 info.Text());
                 // Reports only that the ad has closed. The reward has an event of its own below,
                 // so a script must not take closing as proof that the reward was earned.
                 queue(&AdvertisementSdk::luaAdCloseCallBack);
             },
         .rewardReceived =
             [queue](const sdk::AdInfo& info) {
                 base::log::Info(
                     "AdvertisementSdk: I got OnRewardedAdReceivedRewardEvent Event. And AdInfo {}",
                     info.Text());
                 queue(&AdvertisementSdk::luaPlayCompleteCallBack);
             },
         .revenuePaid =
             [](const sdk::AdInfo& info) {
                 base::log::Info("AdvertisementSdk .Rewarded ad revenue paid");
                 // Goes straight to the attribution service from within the event; no task is
                 // queued and no script callback hears of it.
                 ReportRevenue(info);
             }});

    // Interstitial events go to their own set of callbacks, so the scripts can register and drop
    // the two kinds independently.
    interstitialSubscription = ads.AddHandlers(
        sdk::AdKind::Interstitial,
        {.loaded =
             [queue](const sdk::AdInfo& info) {
                 base::log::Info("AdvertisementSdk: I got InterstitialVideoOnAdAvailable With AdInfo {}",
                                 info.Text());
                 queue(&AdvertisementSdk::luaInterstitialLoadSuccessCallBack);
             },
         .loadFailed =
             [queueFailed](const std::string&, const sdk::AdError& error) {
                 base::log::Info("AdvertisementSdk: I got InterstitialVideoOnAdLoadFailedEvent With Error {}",
                                 error.Text());
                 queueFailed(&AdvertisementSdk::luaInterstitialFailedCallBack, "LoadFailed", error.Text());
             },
         .displayFailed =
             [queueFailed](const sdk::AdError& error, const sdk::AdInfo& info) {
                 base::log::Info(
                     "AdvertisementSdk: I got OnInterstitialAdFailedToDisplayEvent With Error {}And AdInfo "
                     "{}",
                     error.Text(), info.Text());
                 queueFailed(&AdvertisementSdk::luaInterstitialFailedCallBack, "ShowFailed",
                             "Error :" + error.Text() + "And AdInfo " + info.Text());
             },
         .displayed =
             [queue](const sdk::AdInfo& info) {
                 base::log::Info(
                     "AdvertisementSdk: I got OnInterstitialAdDisplayedEvent Event. And AdInfo {}",
                     info.Text());
                 queue(&AdvertisementSdk::luaInterstitialAdOpenCallBack);
             },
         .hidden =
             [queue](const sdk::AdInfo& info) {
                 base::log::Info(
                     "AdvertisementSdk: I got OnInterstitialAdDismissedEvent Event. And AdInfo {}",
                     info.Text());
                 queue(&AdvertisementSdk::luaInterstitialAdCloseCallBack);
             }});
}

// The member is read when the task runs. If a script unregisters between the event and the task,
// the callback is empty and is skipped; if it registers another, the new one gets the event.
void AdvertisementSdk::Queue(Callback AdvertisementSdk::*callback) {
    VelloMainThreadDispatcher::Enqueue([weak = weak_from_this(), callback] {
        // The locked pointer keeps the wrapper alive for the whole call, even if the callback
        // itself leads to the wrapper being released.
        if (const auto self = weak.lock()) (self.get()->*callback).InvokeIfSet();
    });
}

void AdvertisementSdk::QueueFailed(FailedCallback AdvertisementSdk::*callback, std::string kind,
                                   std::string message) {
    // The task owns both strings, so nothing in it refers to the event's data, which may be gone
    // by the time it runs.
    VelloMainThreadDispatcher::Enqueue(
        [weak = weak_from_this(), callback, kind = std::move(kind), message = std::move(message)] {
            if (const auto self = weak.lock()) (self.get()->*callback).InvokeIfSet(kind, message);
        });
}

void AdvertisementSdk::StopTimeout() {
    // Killed and not merely forgotten: dropping the handle alone would not keep the pending
    // callback from setting the status to -1.
    initTimeoutAction.Kill();
    initTimeoutAction = {};
}

void AdvertisementSdk::LoadRewardVideo() {
    base::log::Info("AdvertisementSdk : LoadRewardVideo.");
    // After the first load at initialisation, this class requests no further ad by itself; the
    // next one has to be asked for here.
    Ads().Load(sdk::AdKind::Rewarded, RewardedAdUnitId());
}

void AdvertisementSdk::ShowRewardVideo() {
    base::log::Info("AdvertisementSdk : ShowRewardVideo.");
    // When no ad is ready this only logs. No failure callback follows, so a caller that waits for
    // one should ask isRewardedVideoAvailable first.
    if (!isRewardedVideoAvailable()) {
        base::log::Info("AdvertisementSdk Reward Ad not ready");
        return;
    }
    // The event handlers do not clear this flag. After the ad has closed or failed, it stays true
    // until SetAdPlaying(false) is called.
    m_bIsAdPlaying = true;
    Ads().Show(sdk::AdKind::Rewarded, RewardedAdUnitId());
}

bool AdvertisementSdk::isRewardedVideoAvailable() const {
    return Ads().IsReady(sdk::AdKind::Rewarded, RewardedAdUnitId());
}

void AdvertisementSdk::LoadInterstitialVideo() {
    base::log::Info("AdvertisementSdk : LoadInterstitialVideo.");
    Ads().Load(sdk::AdKind::Interstitial, InterstitialAdUnitId());
}

void AdvertisementSdk::ShowInterstitialVideo() {
    base::log::Info("AdvertisementSdk : ShowInterstitialVideo.");
    if (!IsInterstitialVideoAvailable()) {
        base::log::Info("AdvertisementSdk Interstitial Ad not ready");
        return;
    }
    // Both kinds share this one flag, so isAdPlaying does not tell which of them was shown.
    m_bIsAdPlaying = true;
    Ads().Show(sdk::AdKind::Interstitial, InterstitialAdUnitId());
}

bool AdvertisementSdk::IsInterstitialVideoAvailable() const {
    return Ads().IsReady(sdk::AdKind::Interstitial, InterstitialAdUnitId());
}

void AdvertisementSdk::SetMuteFlag(bool flag) {
    Ads().SetMuted(flag);
}

// Replaces all five callbacks together; one passed empty is from then on skipped. Four of the
// parameters have the same type, so swapped arguments would compile and send events to the wrong
// script function.
void AdvertisementSdk::RegisterLuaCallBack(Callback loadSuccesCallBack, FailedCallback failedCallBack,
                                           Callback playCompleteCallBack, Callback adCloseCallBack,
                                           Callback adOpenCallBack) {
    luaLoadSuccessCallBack = std::move(loadSuccesCallBack);
    luaFailedCallBack = std::move(failedCallBack);
    luaPlayCompleteCallBack = std::move(playCompleteCallBack);
    luaAdCloseCallBack = std::move(adCloseCallBack);
    luaAdOpenCallBack = std::move(adOpenCallBack);
}

void AdvertisementSdk::RegisterLuaInterstitialCallBack(Callback loadSuccessCallBack,
                                                       FailedCallback failedCallBack,
                                                       Callback playCompleteCallBack,
                                                       Callback adCloseCallBack, Callback adOpenCallBack) {
    luaInterstitialLoadSuccessCallBack = std::move(loadSuccessCallBack);
    luaInterstitialFailedCallBack = std::move(failedCallBack);
    luaInterstitialPlayCompleteCallBack = std::move(playCompleteCallBack);
    luaInterstitialAdCloseCallBack = std::move(adCloseCallBack);
    luaInterstitialAdOpenCallBack = std::move(adOpenCallBack);
}

void AdvertisementSdk::UnRegisterLuaCallBack() {
    // Empty callbacks take the place of the old ones, so events that are already queued find
    // nothing to call either.
    RegisterLuaCallBack({}, {}, {}, {}, {});
}

void AdvertisementSdk::UnRegisterLuaInterstitialCallBack() {
    RegisterLuaInterstitialCallBack({}, {}, {}, {}, {});
}

// SdkManager calls this when it is destroyed. The subscriptions at the service stay, so events
// still arrive and are logged, but they reach no script until callbacks are registered again.
void AdvertisementSdk::ResetLuaCallBack() {
    UnRegisterLuaCallBack();
    UnRegisterLuaInterstitialCallBack();
}

void AdvertisementSdk::SetAdPlaying(bool bPlaying) {
    m_bIsAdPlaying = bPlaying;
    base::log::Info("AdvertisementSdk: SetAdPlaying Event. {}", TrueFalse(bPlaying));
}

bool AdvertisementSdk::isAdPlaying() const {
    base::log::Info("AdvertisementSdk: isAdPlaying Event. {}", TrueFalse(m_bIsAdPlaying));
    return m_bIsAdPlaying;
}

void AdvertisementSdk::ShowPrivacyOptionsForm() {
    // Answered on the service's thread; it only talks to the service and the log.
    Ads().ShowConsentForm([](const std::optional<std::string>& error) {
        // The service is fetched anew when the form answers, not kept as a reference from the time
        // of the call.
        auto& ads = Ads();
        if (error) {
            // An error is treated as no consent: the flag is set to false and the platform check
            // below is not reached.
            ads.SetHasUserConsent(false);
            base::log::Info("AdvertisementSdk.SetConsent. False.");
            return;
        }
        base::log::Info("AdvertisementSdk. ShowPrivacyOptionsForm was shown successfully..");
        const bool consent = ads.HasSupportedConsentPlatform();
        ads.SetHasUserConsent(consent);
        base::log::Info("AdvertisementSdk.SetConsent.{}", TrueFalse(consent));
    });
}

bool AdvertisementSdk::IsPrivacyOptionsRequired() const {
    const bool required = Ads().ConsentFlowRegion() == 1;
    base::log::Info("AdvertisementSdk. Is GDPR .{}", TrueFalse(required));
    return required;
}

void AdvertisementSdk::SetConsent() {
    // Reached from the native message "PrivacyRequired". The consent flag is set elsewhere: after
    // initialisation and when the consent form answers.
    base::log::Info("AdvertisementSdk.SetConsent. But Do Nothing.");
}

void AdvertisementSdk::OnShowPrivacyOptionsCb() {
    base::log::Info("AdvertisementSdk.OnShowPrivacyOptionsCb.");
}

void AdvertisementSdk::Destroy() {
    // A 1 left here would make a later OnInitSDK on this object return at once.
    InitStatus = 0;
    StopTimeout();
    ResetLuaCallBack();
    // Tested by hand because Ads() would throw, and teardown must also get through when the
    // services have already gone.
    if (sdk::Services::Exists() && sdk::Services::Current().ads) {
        auto& ads = *sdk::Services::Current().ads;
        if (rewardedSubscription) ads.RemoveHandlers(rewardedSubscription);
        if (interstitialSubscription) ads.RemoveHandlers(interstitialSubscription);
    }
    // Zero means no subscription, so a later SubscribeUnitEvents does not try to remove handlers
    // that are already gone.
    rewardedSubscription = interstitialSubscription = 0;
    Singleton::Destroy();
}

}  // namespace host
