#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/foundation/script_handles.h"
#include "host/platform/services/adjust_sdk.h"
#include "host/platform/services/thinking_sdk.h"
#include "host/platform/services/thinking_token_key.h"
#include "host/platform/services/tiktok_business_sdk.h"

namespace bindings {
namespace {

using host::AdjustSdk;
using host::ThinkingSdk;
using host::ThinkingTokenKey;
using host::TiktokBusinessSdk;

ThinkingSdk* Thinking() {
    return ThinkingSdk::Instance();
}
std::string AppId() {
    return ThinkingSdk::APPID();
}
std::string SendUrl() {
    return ThinkingSdk::SEND_URL();
}
void PostLogEvent(ThinkingSdk& sdk, const std::string& name, const std::optional<base::Json>& properties,
                  const std::string& key) {
    sdk.PostLogEvent(name, properties, key);
}

AdjustSdk* Adjust() {
    return AdjustSdk::Instance();
}
std::string AppToken() {
    return AdjustSdk::AppToken();
}
std::string DeepLink(const AdjustSdk& sdk) {
    return sdk.deepLink;
}

std::shared_ptr<TiktokBusinessSdk> Tiktok() {
    return TiktokBusinessSdk::InstancePtr();
}
void DestroyTiktok(TiktokBusinessSdk& sdk) {
    sdk.Destroy();
}
std::string IosAppId() {
    return TiktokBusinessSdk::iOS_appID();
}
std::string IosNetworkAppId() {
    return TiktokBusinessSdk::iOS_tiktokAppID();
}

// The preset properties are a map of the service's: the scripts index it as a table.
JsonTable PresetProperties(const ThinkingSdk& sdk) {
    return {sdk.GetPresetProperties()};
}

}  // namespace

void BindAnalytics(lua::Namespace& host) {
    host::RegisterEngineClass<ThinkingSdk>();
    host.Class<ThinkingSdk, engine::Component>("ThinkingSdk")
        .StaticProperty<&Thinking>("Instance")
        .StaticProperty<&AppId>("APPID")
        .StaticProperty<&SendUrl>("SEND_URL")
        .Field<&ThinkingSdk::AccountId>("AccountId")
        .Field<&ThinkingSdk::BufferProps>("BufferProps")
        .Method<&ThinkingSdk::InitSDK>("InitSDK")
        .Method<&ThinkingSdk::GetDistinctId>("GetDistinctId")
        .Method<&ThinkingSdk::GetAccountId>("GetAccountId")
        .Method<&ThinkingSdk::SetAccountId>("SetAccountId")
        .Method<&ThinkingSdk::CheckAccountId>("CheckAccountId")
        .Method<&ThinkingSdk::Login>("Login")
        .Method<&PresetProperties>("GetPresetProperties")
        .Method<&ThinkingSdk::SetSuperProperties>("SetSuperProperties")
        .Method<&ThinkingSdk::PostFirstActiveEvent>("PostFirstActiveEvent")
        .Method<&PostLogEvent>("PostLogEvent")
        .Method<&ThinkingSdk::PostEvent>("PostEvent")
        .Method<&ThinkingSdk::SetBufferProps>("SetBufferProps")
        .Method<&ThinkingSdk::AddObjectBufferProps>("AddObjectBufferProps")
        .Method<&ThinkingSdk::AddObjectArrayBufferProps>("AddObjectArrayBufferProps")
        .Method<&ThinkingSdk::PostBufferPropsEvent>("PostBufferPropsEvent");

    using K = ThinkingTokenKey;
    host.Class<ThinkingTokenKey>("ThinkingTokenKey")
        .Constant("Normal", K::Normal)
        .Constant("GameLoad", K::GameLoad)
        .Constant("NetError", K::NetError)
        .Constant("Payment", K::Payment)
        .Constant("EnterGame", K::EnterGame)
        .Constant("NewGuide", K::NewGuide)
        .Constant("DownloadStart", K::DownloadStart)
        .Constant("DownloadFinish", K::DownloadFinish)
        .Constant("DownloadLoading", K::DownloadLoading)
        .Constant("PaymentOpen", K::PaymentOpen)
        .Constant("PaymentSkipPurchase", K::PaymentSkipPurchase)
        .Constant("PaymentBackPurchase", K::PaymentBackPurchase)
        .Constant("PaymentOrder", K::PaymentOrder)
        .Constant("PaymentRebuy", K::PaymentRebuy)
        .Constant("RequestId", K::RequestId)
        .Constant("ClientLog", K::ClientLog);

    host::RegisterEngineClass<AdjustSdk>();
    host.Class<AdjustSdk, engine::Component>("AdjustSdk")
        .StaticProperty<&Adjust>("Instance")
        .StaticProperty<&AppToken>("AppToken")
        .Field<&AdjustSdk::GoogleAdid>("GoogleAdid")
        .Property<&DeepLink>("deepLink")
        .Method<&AdjustSdk::CheckGetGoogleAdid>("CheckGetGoogleAdid")
        .Method<&AdjustSdk::GetGoogleAdid>("GetGoogleAdid")
        .Method<&AdjustSdk::GetAdjustID>("GetAdjustID")
        .Method<&AdjustSdk::GetIDFA>("GetIDFA")
        .Method<&AdjustSdk::GetIDFV>("GetIDFV")
        .Method<&AdjustSdk::GetAmazonId>("GetAmazonId")
        .Method<&AdjustSdk::SendEvent>("SendEvent")
        .Method<&AdjustSdk::DeepLinkCallBack>("DeepLinkCallBack");

    host.Class<TiktokBusinessSdk>("TiktokBusinessSdk")
        .StaticProperty<&Tiktok>("Instance")
        .Static<&Tiktok>("GetInstance")
        .StaticProperty<&IosAppId>("iOS_appID")
        .StaticProperty<&IosNetworkAppId>("iOS_tiktokAppID")
        .Constant("android_appID", std::string(TiktokBusinessSdk::android_appID))
        .Constant("android_ticktokAppID", std::string(TiktokBusinessSdk::android_ticktokAppID))
        .Method<&TiktokBusinessSdk::SendBaseEvent>("SendBaseEvent")
        .Method<&TiktokBusinessSdk::SendContentsEvent>("SendContentsEvent")
        .Method<&DestroyTiktok>("Destroy");
}

}  // namespace bindings
