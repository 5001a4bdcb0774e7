#pragma once

#include "base/bytes.h"
#include "base/delegate.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace host {

/// The five script handlers of the chat sockets, and the road of their events to the main thread.
/// Raising is allowed on any thread: an event whose handler is not set is dropped at once;
/// otherwise one action is queued on the main-thread dispatcher, which calls the handler set at
/// the time it runs (nothing when it has been emptied or the events object is gone meanwhile).
/// Events therefore reach the scripts on the main thread, in the order raised.
class ChatEvents : public std::enable_shared_from_this<ChatEvents> {
public:
    using ConnectedHandler = base::Delegate<void(std::int32_t connectionId)>;
    using ErrorHandler = base::Delegate<void(std::int32_t connectionId, std::string error)>;
    /// dataBuffer holds the plain protobuf bytes; the scripts take bytes as a string.
    using MessageHandler =
        base::Delegate<void(std::int32_t connectionId, std::int32_t msgType, std::string dataBuffer)>;

    void SetOnConnected(ConnectedHandler handler);
    void SetOnConnectedError(ErrorHandler handler);
    void SetActionSendError(ErrorHandler handler);
    void SetOnRecvError(ErrorHandler handler);
    void SetOnMessageReceive(MessageHandler handler);
    ConnectedHandler OnConnected() const;
    ErrorHandler OnConnectedError() const;
    ErrorHandler ActionSendError() const;
    ErrorHandler OnRecvError() const;
    MessageHandler OnMessageReceive() const;
    /// Empties every handler, so that nothing queued runs a handler any more.
    void Clear();

    void ConnectSuccess(std::int32_t connectionId);
    void ConnectError(std::int32_t connectionId, std::string error);
    void SendError(std::int32_t connectionId, std::string error);
    void ReceiveError(std::int32_t connectionId, std::string error);
    void MessageSuccess(std::int32_t connectionId, std::int32_t msgType, base::ByteView dataBuffer);

private:
    template <class Handler, class... Args>
    void Raise(Handler ChatEvents::*field, Args... args);
    template <class Handler>
    void Put(Handler ChatEvents::*field, Handler handler);
    template <class Handler>
    Handler Get(Handler ChatEvents::*field) const;

    mutable std::mutex lock;
    ConnectedHandler onConnected;
    ErrorHandler onConnectedError;
    ErrorHandler actionSendError;
    ErrorHandler onRecvError;
    MessageHandler onMessageReceive;
};

}  // namespace host
