/*
 * Carries socket events from any thread to handlers that run on the main thread. An event passes
 * through Raise, which checks that a handler is set, then queues an action holding the arguments
 * and a weak reference to this object. When the action runs, it looks the handler up again and
 * calls it. One mutex guards the handler fields and is released before a queued handler is called.
 */
#include "host/net/chat/chat_events.h"

#include "base/log.h"
#include "host/foundation/main_thread_dispatcher.h"

#include <exception>
#include <utility>

namespace host {

// `field` names the handler member, so one body serves every event. The object must be owned by a
// shared_ptr: otherwise the weak reference is empty and the queued action does nothing.
template <class Handler, class... Args>
void ChatEvents::Raise(Handler ChatEvents::*field, Args... args) {
    {
        const std::lock_guard guard(lock);
        if (!(this->*field)) return;
    }
    VelloMainThreadDispatcher::Enqueue(
        [weak = weak_from_this(), field, ... args = std::move(args)]() mutable {
            // The strong reference keeps the object alive until the handler returns, even if the
            // handler drops the last outside one.
            const auto self = weak.lock();
            if (!self) return;
            Handler handler;
            {
                const std::lock_guard guard(self->lock);
                // The handler is copied under the lock and called after it, so it may set or clear
                // handlers itself without deadlocking on the non-recursive mutex.
                handler = (*self).*field;
            }
            if (!handler) return;
            // One failing handler must not hold back the other events of the frame.
            try {
                handler(std::move(args)...);
            } catch (const std::exception& failure) {
                base::log::Error("SocketManager handler: {}", failure.what());
            }
        });
}

template <class Handler>
void ChatEvents::Put(Handler ChatEvents::*field, Handler handler) {
    const std::lock_guard guard(lock);
    this->*field = std::move(handler);
}

template <class Handler>
Handler ChatEvents::Get(Handler ChatEvents::*field) const {
    const std::lock_guard guard(lock);
    return this->*field;
}

void ChatEvents::SetOnConnected(ConnectedHandler handler) {
    Put(&ChatEvents::onConnected, std::move(handler));
}
void ChatEvents::SetOnConnectedError(ErrorHandler handler) {
    Put(&ChatEvents::onConnectedError, std::move(handler));
}
void ChatEvents::SetActionSendError(ErrorHandler handler) {
    Put(&ChatEvents::actionSendError, std::move(handler));
}
void ChatEvents::SetOnRecvError(ErrorHandler handler) {
    Put(&ChatEvents::onRecvError, std::move(handler));
}
void ChatEvents::SetOnMessageReceive(MessageHandler handler) {
    Put(&ChatEvents::onMessageReceive, std::move(handler));
}

ChatEvents::ConnectedHandler ChatEvents::OnConnected() const {
    return Get(&ChatEvents::onConnected);
}
ChatEvents::ErrorHandler ChatEvents::OnConnectedError() const {
    return Get(&ChatEvents::onConnectedError);
}
ChatEvents::ErrorHandler ChatEvents::ActionSendError() const {
    return Get(&ChatEvents::actionSendError);
}
ChatEvents::ErrorHandler ChatEvents::OnRecvError() const {
    return Get(&ChatEvents::onRecvError);
}
ChatEvents::MessageHandler ChatEvents::OnMessageReceive() const {
    return Get(&ChatEvents::onMessageReceive);
}

void ChatEvents::Clear() {
    // The script functions go outside the lock: dropping one may run arbitrary clean-up.
    ConnectedHandler connected;
    ErrorHandler errors[3];
    MessageHandler message;
    // The guard is declared after the locals, so it is destroyed first: the mutex is free by the
    // time the old handlers are released.
    const std::lock_guard guard(lock);
    connected = std::exchange(onConnected, {});
    errors[0] = std::exchange(onConnectedError, {});
    errors[1] = std::exchange(actionSendError, {});
    errors[2] = std::exchange(onRecvError, {});
    message = std::exchange(onMessageReceive, {});
}

void ChatEvents::ConnectSuccess(std::int32_t connectionId) {
    Raise(&ChatEvents::onConnected, connectionId);
}
void ChatEvents::ConnectError(std::int32_t connectionId, std::string error) {
    Raise(&ChatEvents::onConnectedError, connectionId, std::move(error));
}
void ChatEvents::SendError(std::int32_t connectionId, std::string error) {
    Raise(&ChatEvents::actionSendError, connectionId, std::move(error));
}
void ChatEvents::ReceiveError(std::int32_t connectionId, std::string error) {
    Raise(&ChatEvents::onRecvError, connectionId, std::move(error));
}
void ChatEvents::MessageSuccess(std::int32_t connectionId, std::int32_t msgType, base::ByteView dataBuffer) {
    // The bytes are copied into a string of their own, since the view's buffer may be reused or
    // gone when the queued action runs.
    Raise(&ChatEvents::onMessageReceive, connectionId, msgType, std::string(base::AsText(dataBuffer)));
}

}  // namespace host
