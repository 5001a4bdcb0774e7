#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/platform/services/google_sdk.h"
#include "lua/delegate_convert.h"

namespace bindings {
namespace {

using host::GoogleSdk;
using host::PaymentProductExtra;

std::shared_ptr<GoogleSdk> Instance() {
    return GoogleSdk::InstancePtr();
}
std::int32_t InitTimeout() {
    return GoogleSdk::INITTIMEOUT;
}
void Destroy(GoogleSdk& sdk) {
    sdk.Destroy();
}
// The store controller itself stays host-side: the scripts see true once there is one, and nil
// while it is absent.
std::optional<bool> HasStoreController(GoogleSdk& sdk) {
    if (!sdk.StoreController) return std::nullopt;
    return true;
}

// The store's listener operations, for scripts that answer in the store's place.
void Initialized(GoogleSdk& sdk, const std::vector<sdk::StoreProduct>& products) {
    sdk.OnInitialized(products);
}
void InitializeFailed(GoogleSdk& sdk, sdk::InitializationFailureReason reason, const std::string& message) {
    sdk.OnInitializeFailed(reason, message);
}
void InitializeFailedWithoutMessage(GoogleSdk& sdk, sdk::InitializationFailureReason reason) {
    sdk.OnInitializeFailed(reason);
}
void PurchaseFailed(GoogleSdk& sdk, const sdk::StoreProduct& product, const sdk::PurchaseFailure& failure) {
    sdk.OnPurchaseFailed(product, failure);
}
void PurchaseFailedWithoutDescription(GoogleSdk& sdk, const sdk::StoreProduct& product,
                                      sdk::PurchaseFailureReason reason) {
    sdk.OnPurchaseFailed(product, reason);
}

}  // namespace

void BindStore(lua::Namespace& host) {
    host.Class<sdk::StoreProduct>("StoreProduct").Fields().Constructor<>();
    PushableAsAny<sdk::StoreProduct>();
    WritableAsJson<sdk::StoreProduct>();
    host.Class<sdk::PurchaseFailure>("PurchaseFailure").Fields().Constructor<>();
    host.Class<GoogleSdk::CachedEvent>("StoreCachedEvent").Fields();
    host.Class<PaymentProductExtra>("PaymentProductExtra")
        .Fields()
        .Constructor<>()
        .Constructor<std::string>()
        .Static<&PaymentProductExtra::Create>("Create");
    WritableAsJson<PaymentProductExtra>();
    host.Class<GoogleSdk>("GoogleSdk")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .StaticProperty<&InitTimeout>("INITTIMEOUT")
        .Field<&GoogleSdk::InitStatus>("InitStatus")
        .Field<&GoogleSdk::enterGameFlag>("enterGameFlag")
        .Field<&GoogleSdk::tProductMetaDict>("tProductMetaDict")
        .Property<&HasStoreController>("StoreController")
        .StaticProperty<&GoogleSdk::sCoinProductDict>("sCoinProductDict")
        .StaticProperty<&GoogleSdk::sCacheEventDict>("sCacheEventDict")
        .Method<&GoogleSdk::CheckInit>("CheckInit")
        .Method<&GoogleSdk::GetValidFlag>("GetValidFlag")
        .Method<&GoogleSdk::SetEnterGameFlag>("SetEnterGameFlag")
        .Method<&GoogleSdk::StartPurchase>("StartPurchase")
        .Method<&GoogleSdk::GetProductMetaInfo>("GetProductMetaInfo")
        .Method<&GoogleSdk::ControlPaymentSuccess>("ControlPaymentSuccess")
        .Method<&GoogleSdk::ControlPaymentFailed>("ControlPaymentFailed")
        .Method<&GoogleSdk::RemoveProduct>("RemoveProduct")
        .Method<&GoogleSdk::PushCacheEvent>("PushCacheEvent")
        .Method<&Initialized>("OnInitialized")
        .Method<&InitializeFailed, &InitializeFailedWithoutMessage>("OnInitializeFailed")
        .Method<&GoogleSdk::ProcessPurchase>("ProcessPurchase")
        .Method<&PurchaseFailed, &PurchaseFailedWithoutDescription>("OnPurchaseFailed")
        .Method<&Destroy>("Destroy");
}

}  // namespace bindings
