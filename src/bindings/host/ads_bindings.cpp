#include "bindings/host/host_bindings.h"
#include "host/platform/services/advertisement_sdk.h"
#include "lua/delegate_convert.h"

namespace bindings {
namespace {

using host::AdvertisementSdk;

std::shared_ptr<AdvertisementSdk> Instance() {
    return AdvertisementSdk::InstancePtr();
}
std::int32_t GetInitStatus(const AdvertisementSdk& ads) {
    return ads.InitStatus;
}
void SetInitStatus(AdvertisementSdk& ads, std::int32_t status) {
    ads.InitStatus = status;
}
std::string RewardedUnit() {
    return AdvertisementSdk::RewardedAdUnitId();
}
std::string InterstitialUnit() {
    return AdvertisementSdk::InterstitialAdUnitId();
}
std::string AdInfo(const AdvertisementSdk& ads) {
    return ads.GetLuaLoadSuccessAdInfo();
}
void SetAdInfo(AdvertisementSdk& ads, std::string info) {
    ads.SetLuaLoadSuccessAdInfo(std::move(info));
}
void Destroy(AdvertisementSdk& ads) {
    ads.Destroy();
}

}  // namespace

void BindAds(lua::Namespace& host) {
    using A = AdvertisementSdk;
    host.Class<A>("AdvertisementSdk")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .StaticProperty<&RewardedUnit>("RewardedAdUnitId")
        .StaticProperty<&InterstitialUnit>("InterstitialAdUnitId")
        .Constant("INITTIMEOUT", A::INITTIMEOUT)
        .Property<&GetInitStatus, &SetInitStatus>("InitStatus")
        .Property<&AdInfo, &SetAdInfo>("luaLoadSuccessAdInfo")
        .Field<&A::m_bIsAdPlaying>("m_bIsAdPlaying")
        .Field<&A::luaLoadSuccessCallBack>("luaLoadSuccessCallBack")
        .Field<&A::luaFailedCallBack>("luaFailedCallBack")
        .Field<&A::luaPlayCompleteCallBack>("luaPlayCompleteCallBack")
        .Field<&A::luaAdCloseCallBack>("luaAdCloseCallBack")
        .Field<&A::luaAdOpenCallBack>("luaAdOpenCallBack")
        .Field<&A::luaInterstitialLoadSuccessCallBack>("luaInterstitialLoadSuccessCallBack")
        .Field<&A::luaInterstitialFailedCallBack>("luaInterstitialFailedCallBack")
        .Field<&A::luaInterstitialPlayCompleteCallBack>("luaInterstitialPlayCompleteCallBack")
        .Field<&A::luaInterstitialAdCloseCallBack>("luaInterstitialAdCloseCallBack")
        .Field<&A::luaInterstitialAdOpenCallBack>("luaInterstitialAdOpenCallBack")
        .Method<&A::OnInitSDK>("OnInitSDK")
        .Method<&A::isAdInitOK>("isAdInitOK")
        .Method<&A::LoadRewardVideo>("LoadRewardVideo")
        .Method<&A::ShowRewardVideo>("ShowRewardVideo")
        .Method<&A::isRewardedVideoAvailable>("isRewardedVideoAvailable")
        .Method<&A::LoadInterstitialVideo>("LoadInterstitialVideo")
        .Method<&A::ShowInterstitialVideo>("ShowInterstitialVideo")
        .Method<&A::IsInterstitialVideoAvailable>("IsInterstitialVideoAvailable")
        .Method<&A::SetMuteFlag>("SetMuteFlag")
        .Method<&A::RegisterLuaCallBack>("RegisterLuaCallBack")
        .Method<&A::RegisterLuaInterstitialCallBack>("RegisterLuaInterstitialCallBack")
        .Method<&A::UnRegisterLuaCallBack>("UnRegisterLuaCallBack")
        .Method<&A::UnRegisterLuaInterstitialCallBack>("UnRegisterLuaInterstitialCallBack")
        .Method<&A::ResetLuaCallBack>("ResetLuaCallBack")
        .Method<&A::GetLuaLoadSuccessAdInfo>("GetLuaLoadSuccessAdInfo")
        .Method<&A::SetAdPlaying>("SetAdPlaying")
        .Method<&A::isAdPlaying>("isAdPlaying")
        .Method<&A::ShowPrivacyOptionsForm>("ShowPrivacyOptionsForm")
        .Method<&A::IsPrivacyOptionsRequired>("IsPrivacyOptionsRequired")
        .Method<&A::SetConsent>("SetConsent")
        .Method<&A::OnShowPrivacyOptionsCb>("OnShowPrivacyOptionsCb")
        .Method<&A::LaunchTestSuite>("LaunchTestSuite")
        .Method<&A::RequestConsentInfoUpdate>("RequestConsentInfoUpdate")
        .Method<&A::Debug_AdsConsentReset>("Debug_AdsConsentReset")
        .Method<&A::OnApplicationPause>("OnApplicationPause")
        .Method<&Destroy>("Destroy");
}

}  // namespace bindings
