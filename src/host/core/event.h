#pragma once

#include "base/delegate.h"
#include "base/fields.h"

#include <any>
#include <cstdint>
#include <memory>
#include <tuple>

namespace host::Custom {

/// One event of the bus: an id (usually one of EventBaseID's) with an optional sender and payload.
class Event {
public:
    std::int32_t EventID = 0;
    std::any EventSrc;
    std::any EventParam;

    static std::shared_ptr<Event> Create(std::int32_t eventId);
    static std::shared_ptr<Event> Create(std::int32_t eventId, std::any eventParam);
    static std::shared_ptr<Event> Create(std::int32_t eventId, std::any eventSrc, std::any eventParam);

    static constexpr auto Fields() {
        return std::tuple{base::Field{"EventID", &Event::EventID}, base::Field{"EventSrc", &Event::EventSrc},
                          base::Field{"EventParam", &Event::EventParam}};
    }
};

/// A listener object of the bus. Script-made listeners are adaptor objects implementing this.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void OnEventTrigger(const Event& event) = 0;
};

/// A listener delegate of the bus; copies of one delegate are the same listener.
using EventAction = base::Delegate<void(std::shared_ptr<Event>)>;

/// The event ids shared with the scripts. Other values pass through the bus unchanged.
class EventBaseID {
public:
    static constexpr std::int32_t NET_USERLOGIN_RESPMESSAGE = 0;
    static constexpr std::int32_t NET_UPLOADUSERGAMEINFO_RESPMESSAGE = 1;
    static constexpr std::int32_t NET_DOWNLOADUSERGAMEINFO_RESPMESSAGE = 2;
    static constexpr std::int32_t NET_OPENNET = 3;
    static constexpr std::int32_t NET_CLOSENET = 4;
    /// Starts the version check; sent by the loading screen and each of its retries.
    static constexpr std::int32_t NET_TRYCONNECT_BROADMESSAGE = 5;
    static constexpr std::int32_t NET_LOSTCONNECT_BROADMESSAGE = 6;
    static constexpr std::int32_t NET_USERRECONNECT_RESPMESSAGE = 7;
    static constexpr std::int32_t NET_WEAKNET_BROADMESSAGE = 8;
    static constexpr std::int32_t NET_CONNECTTIMEOUT_BROADMESSAGE = 9;
    static constexpr std::int32_t NET_HEARTBEAT_RESPMESSAGE = 10;
    static constexpr std::int32_t NET_HEARTBEAT_CLOSEMESSAGE = 11;
    static constexpr std::int32_t NET_VERSIONINFO_RESPMESSAGE = 12;
    /// Social login result (parameter), error text (parameter), token refreshed.
    static constexpr std::int32_t LOGIN_FBREQUEST = 13;
    static constexpr std::int32_t LOGIN_FBREQUEST_ERROR = 14;
    static constexpr std::int32_t REFRESH_FBTOKEN = 15;
    static constexpr std::int32_t PAYMENT_INIT = 16;
    static constexpr std::int32_t PAYMENT_BUY = 17;
    /// Store purchases: the product is the source, a failure reason the parameter.
    static constexpr std::int32_t PAYMENT_PURCHASE = 18;
    static constexpr std::int32_t PAYMENT_SUCCESS = 19;
    static constexpr std::int32_t PAYMENT_FAILED = 20;
    static constexpr std::int32_t PAYMENT_CANCEL = 21;
    static constexpr std::int32_t APP_START = 22;
    static constexpr std::int32_t APP_QUIT = 23;
    static constexpr std::int32_t APP_PAUSE = 24;
    static constexpr std::int32_t APP_RESUME = 25;
    static constexpr std::int32_t APP_DESTROY = 26;
    /// The text table has been (re)loaded.
    static constexpr std::int32_t LOCAL_CHANGE_LANG = 27;
};

}  // namespace host::Custom
