#pragma once

#include "base/delegate.h"
#include "engine/tween/tween_handle.h"
#include "host/foundation/shared_value.h"
#include "host/foundation/singleton.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

/// The scripts' road to the ad mediation service: one rewarded and one interstitial unit, loaded
/// and shown when the scripts ask, with five script callbacks per unit kind; consent; mute; and the
/// ad-playing flag that the native pause and resume read, so that coming back from an ad is not
/// taken for a long absence.
///
/// The service reports on its own thread. Its handlers only log, keep the last rewarded ad's text
/// and report ad revenue there; every script callback runs on the main thread, through the
/// dispatcher, and is the one registered when it runs. Operations: main thread.
class AdvertisementSdk : public Singleton<AdvertisementSdk>,
                         public std::enable_shared_from_this<AdvertisementSdk> {
public:
    using Callback = base::Delegate<void()>;
    using FailedCallback = base::Delegate<void(std::string kind, std::string message)>;

    static constexpr std::int32_t INITTIMEOUT = 15;

    /// The units' ids at the service: the deployment's "ads" settings "rewardedUnit" and
    /// "interstitialUnit" (16 lower-case hexadecimal digits each).
    static std::string RewardedAdUnitId();
    static std::string InterstitialAdUnitId();

    AdvertisementSdk();
    ~AdvertisementSdk() override;

    /// Starts the service unless it is ready; a start that does not settle within INITTIMEOUT
    /// seconds of the scaled clock leaves InitStatus at -1. Needs the analytics controller (for
    /// its distinct id) and a running engine (for the time-out).
    void OnInitSDK();
    bool isAdInitOK() const { return InitStatus == 1; }

    void LoadRewardVideo();
    /// Shows the rewarded ad when one is ready and sets the ad-playing flag; else logs and does nothing.
    void ShowRewardVideo();
    bool isRewardedVideoAvailable() const;
    void LoadInterstitialVideo();
    void ShowInterstitialVideo();
    bool IsInterstitialVideoAvailable() const;
    void SetMuteFlag(bool flag);

    /// Replace all five callbacks of one set; empty ones clear theirs.
    void RegisterLuaCallBack(Callback loadSuccesCallBack, FailedCallback failedCallBack,
                             Callback playCompleteCallBack, Callback adCloseCallBack,
                             Callback adOpenCallBack);
    void RegisterLuaInterstitialCallBack(Callback loadSuccessCallBack, FailedCallback failedCallBack,
                                         Callback playCompleteCallBack, Callback adCloseCallBack,
                                         Callback adOpenCallBack);
    void UnRegisterLuaCallBack();
    void UnRegisterLuaInterstitialCallBack();
    void ResetLuaCallBack();

    /// The service's text of the last loaded rewarded ad.
    std::string GetLuaLoadSuccessAdInfo() const { return luaLoadSuccessAdInfo.Get(); }
    /// The scripts may overwrite it; the next loaded ad replaces it again.
    void SetLuaLoadSuccessAdInfo(std::string info) { luaLoadSuccessAdInfo.Set(std::move(info)); }
    void SetAdPlaying(bool bPlaying);
    bool isAdPlaying() const;

    void ShowPrivacyOptionsForm();
    /// Whether the user's region requires the consent form.
    bool IsPrivacyOptionsRequired() const;
    /// Where the native "PrivacyRequired" message lands; it only logs.
    void SetConsent();
    /// Where the native "ClosePrivacy" message lands; it only logs.
    void OnShowPrivacyOptionsCb();
    void LaunchTestSuite() {}
    void RequestConsentInfoUpdate() {}
    void Debug_AdsConsentReset() {}
    void OnApplicationPause(bool) {}

    /// Clears the state, the time-out and both callback sets and leaves the service's unit events;
    /// the initialised handler stays, and does nothing once this object is gone.
    void Destroy() override;

    Callback luaLoadSuccessCallBack;
    FailedCallback luaFailedCallBack;
    Callback luaPlayCompleteCallBack;
    Callback luaAdCloseCallBack;
    Callback luaAdOpenCallBack;
    Callback luaInterstitialLoadSuccessCallBack;
    FailedCallback luaInterstitialFailedCallBack;
    Callback luaInterstitialPlayCompleteCallBack;
    Callback luaInterstitialAdCloseCallBack;
    Callback luaInterstitialAdOpenCallBack;

    bool m_bIsAdPlaying = false;
    /// 0 not initialised or initialising, 1 initialised, -1 timed out. The service's thread sets 1.
    std::atomic<std::int32_t> InitStatus{0};
    engine::SequenceHandle initTimeoutAction;

private:
    void StopTimeout();
    void OnInitialised();
    void SubscribeUnitEvents();
    /// Queues a script callback: the field is read when the action runs, on the main thread.
    void Queue(Callback AdvertisementSdk::*callback);
    void QueueFailed(FailedCallback AdvertisementSdk::*callback, std::string kind, std::string message);

    SharedValue<std::string> luaLoadSuccessAdInfo;
    std::uint64_t initialisedSubscription = 0;
    std::uint64_t rewardedSubscription = 0;
    std::uint64_t interstitialSubscription = 0;
};

}  // namespace host
