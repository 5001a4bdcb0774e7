#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/core/event.h"
#include "host/core/event_manager.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::Custom::CSEventManager;
using host::Custom::Event;
using host::Custom::EventAction;
using host::Custom::EventBaseID;
using host::Custom::IEventListener;

std::shared_ptr<Event> Create1(std::int32_t id) {
    return Event::Create(id);
}
std::shared_ptr<Event> Create2(std::int32_t id, std::any param) {
    return Event::Create(id, std::move(param));
}
std::shared_ptr<Event> Create3(std::int32_t id, std::any source, std::any param) {
    return Event::Create(id, std::move(source), std::move(param));
}

std::shared_ptr<CSEventManager> Instance() {
    return CSEventManager::InstancePtr();
}
EventAction AddAction(CSEventManager& bus, EventAction listener) {
    return bus.AddListener(std::move(listener));
}
std::shared_ptr<IEventListener> AddObject(CSEventManager& bus, std::shared_ptr<IEventListener> listener) {
    return bus.AddListener(std::move(listener));
}
void RemoveAction(CSEventManager& bus, const EventAction& listener) {
    bus.RemoveListener(listener);
}
void RemoveObject(CSEventManager& bus, const std::shared_ptr<IEventListener>& listener) {
    bus.RemoveListener(listener);
}
void Send(CSEventManager& bus, const std::shared_ptr<Event>& event) {
    bus.SendEvent(event);
}
void Clear(CSEventManager& bus) {
    bus.Clear();
}
void DestroyBus(CSEventManager& bus) {
    bus.Destroy();
}
void Trigger(IEventListener& listener, const std::shared_ptr<Event>& event) {
    if (event) listener.OnEventTrigger(*event);
}

}  // namespace

void BindEvents(lua::Namespace& host) {
    auto custom = host.Namespace("Custom");
    custom.Class<Event>("Event").Fields().Static<&Create1, &Create2, &Create3>("Create");
    custom.Class<IEventListener>("IEventListener").Method<&Trigger>("OnEventTrigger");
    custom.Class<CSEventManager>("CSEventManager")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .Method<&AddAction, &AddObject>("AddListener")
        .Method<&RemoveAction, &RemoveObject>("RemoveListener")
        .Method<&Send>("SendEvent")
        .Method<&Clear>("Clear")
        .Method<&DestroyBus>("Destroy");
    custom.Class<EventBaseID>("EventBaseID")
        .Constant("NET_USERLOGIN_RESPMESSAGE", EventBaseID::NET_USERLOGIN_RESPMESSAGE)
        .Constant("NET_UPLOADUSERGAMEINFO_RESPMESSAGE", EventBaseID::NET_UPLOADUSERGAMEINFO_RESPMESSAGE)
        .Constant("NET_DOWNLOADUSERGAMEINFO_RESPMESSAGE", EventBaseID::NET_DOWNLOADUSERGAMEINFO_RESPMESSAGE)
        .Constant("NET_OPENNET", EventBaseID::NET_OPENNET)
        .Constant("NET_CLOSENET", EventBaseID::NET_CLOSENET)
        .Constant("NET_TRYCONNECT_BROADMESSAGE", EventBaseID::NET_TRYCONNECT_BROADMESSAGE)
        .Constant("NET_LOSTCONNECT_BROADMESSAGE", EventBaseID::NET_LOSTCONNECT_BROADMESSAGE)
        .Constant("NET_USERRECONNECT_RESPMESSAGE", EventBaseID::NET_USERRECONNECT_RESPMESSAGE)
        .Constant("NET_WEAKNET_BROADMESSAGE", EventBaseID::NET_WEAKNET_BROADMESSAGE)
        .Constant("NET_CONNECTTIMEOUT_BROADMESSAGE", EventBaseID::NET_CONNECTTIMEOUT_BROADMESSAGE)
        .Constant("NET_HEARTBEAT_RESPMESSAGE", EventBaseID::NET_HEARTBEAT_RESPMESSAGE)
        .Constant("NET_HEARTBEAT_CLOSEMESSAGE", EventBaseID::NET_HEARTBEAT_CLOSEMESSAGE)
        .Constant("NET_VERSIONINFO_RESPMESSAGE", EventBaseID::NET_VERSIONINFO_RESPMESSAGE)
        .Constant("LOGIN_FBREQUEST", EventBaseID::LOGIN_FBREQUEST)
        .Constant("LOGIN_FBREQUEST_ERROR", EventBaseID::LOGIN_FBREQUEST_ERROR)
        .Constant("REFRESH_FBTOKEN", EventBaseID::REFRESH_FBTOKEN)
        .Constant("PAYMENT_INIT", EventBaseID::PAYMENT_INIT)
        .Constant("PAYMENT_BUY", EventBaseID::PAYMENT_BUY)
        .Constant("PAYMENT_PURCHASE", EventBaseID::PAYMENT_PURCHASE)
        .Constant("PAYMENT_SUCCESS", EventBaseID::PAYMENT_SUCCESS)
        .Constant("PAYMENT_FAILED", EventBaseID::PAYMENT_FAILED)
        .Constant("PAYMENT_CANCEL", EventBaseID::PAYMENT_CANCEL)
        .Constant("APP_START", EventBaseID::APP_START)
        .Constant("APP_QUIT", EventBaseID::APP_QUIT)
        .Constant("APP_PAUSE", EventBaseID::APP_PAUSE)
        .Constant("APP_RESUME", EventBaseID::APP_RESUME)
        .Constant("APP_DESTROY", EventBaseID::APP_DESTROY)
        .Constant("LOCAL_CHANGE_LANG", EventBaseID::LOCAL_CHANGE_LANG);
}

}  // namespace bindings
