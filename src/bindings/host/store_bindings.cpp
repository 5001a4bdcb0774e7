#include "bindings/host/host_bindings.h"
#include "host/platform/services/google_sdk.h"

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
// The store controller itself stays host-side; the scripts can see whether there is one.
bool HasStoreController(GoogleSdk& sdk) {
    return sdk.StoreController != nullptr;
}

}  // namespace

void BindStore(lua::Namespace& host) {
    host.Class<PaymentProductExtra>("PaymentProductExtra")
        .Fields()
        .Constructor<>()
        .Constructor<std::string>()
        .Static<&PaymentProductExtra::Create>("Create");
    host.Class<GoogleSdk>("GoogleSdk")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .StaticProperty<&InitTimeout>("INITTIMEOUT")
        .Field<&GoogleSdk::InitStatus>("InitStatus")
        .Field<&GoogleSdk::enterGameFlag>("enterGameFlag")
        .Field<&GoogleSdk::tProductMetaDict>("tProductMetaDict")
        .Property<&HasStoreController>("StoreController")
        .Method<&GoogleSdk::CheckInit>("CheckInit")
        .Method<&GoogleSdk::GetValidFlag>("GetValidFlag")
        .Method<&GoogleSdk::SetEnterGameFlag>("SetEnterGameFlag")
        .Method<&GoogleSdk::StartPurchase>("StartPurchase")
        .Method<&GoogleSdk::GetProductMetaInfo>("GetProductMetaInfo")
        .Method<&GoogleSdk::ControlPaymentSuccess>("ControlPaymentSuccess")
        .Method<&GoogleSdk::ControlPaymentFailed>("ControlPaymentFailed")
        .Method<&GoogleSdk::RemoveProduct>("RemoveProduct")
        .Method<&Destroy>("Destroy");
}

}  // namespace bindings
