#pragma once

#include "base/bytes.h"
#include "host/foundation/singleton.h"
#include "host/net/chat/chat_events.h"
#include "host/net/chat/chat_sequence.h"
#include "host/net/chat/client_socket.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace host {

class ChatIoService;

/// The scripts' chat connections, by id. Ids start at 1 and only grow; a new connection restarts
/// the sequence counters that all connections share. Events (see ClientSocket) reach the
/// handlers on the main thread through the dispatcher. Operations: main thread; the event
/// raisers: any thread.
class SocketManager : public SingletonUtils<SocketManager> {
public:
    REELHOST_OBJECT(SocketManager, SingletonUtils<SocketManager>)

    static constexpr std::int32_t MAXSEQ = ChatSequence::MAXSEQ;

    SocketManager();
    ~SocketManager() override;

    void OnCreate() override;
    /// Closes every connection and ends the chat thread; queued events then call nothing.
    void OnDestroy() override;

    /// The new connection's id; the attempt runs on. A failure to start it is a ConnectError
    /// "连接错误: ...".
    std::int32_t ConnectToServer(std::string ip, std::int32_t port, std::int32_t timeOut);
    /// Closes and forgets that connection when present, then connects anew under a new id.
    void Reconnect(std::int32_t connectionId, std::string ip, std::int32_t port, std::int32_t timeOut);
    /// One packet on that connection; SendError "发送错误: ..." when it cannot be framed. An
    /// unknown id is an error line and no event.
    void Send(std::int32_t connectionId, base::ByteView message, std::int32_t messageType);
    /// Closes (cancelling a connect in progress) and forgets the connection.
    void CloseSocket(std::int32_t connectionId);
    void CloseAllSocket();
    /// Forgets the id without closing: the connection goes on delivering its events, under that
    /// id, until it closes.
    void RemoveCurrentId(std::int32_t connectionId);
    bool CheckHasConnectionId(std::int32_t _connectionId) const;

    void OnConnectSuccess(ChatEvents::ConnectedHandler handler) {
        events->SetOnConnected(std::move(handler));
    }
    void OnConnectError(ChatEvents::ErrorHandler handler) { events->SetOnConnectedError(std::move(handler)); }
    void OnSendError(ChatEvents::ErrorHandler handler) { events->SetActionSendError(std::move(handler)); }
    void OnReceiveError(ChatEvents::ErrorHandler handler) { events->SetOnRecvError(std::move(handler)); }
    void OnMessageSuccess(ChatEvents::MessageHandler handler) {
        events->SetOnMessageReceive(std::move(handler));
    }

    void ConnectSuccess(std::int32_t connectionId) { events->ConnectSuccess(connectionId); }
    void ConnectError(std::int32_t connectionId, std::string error) {
        events->ConnectError(connectionId, std::move(error));
    }
    void SendError(std::int32_t connectionId, std::string error) {
        events->SendError(connectionId, std::move(error));
    }
    void ReceiveError(std::int32_t connectionId, std::string error) {
        events->ReceiveError(connectionId, std::move(error));
    }
    void MessageSuccess(std::int32_t connectionId, std::int32_t msgType, base::ByteView dataBuffer) {
        events->MessageSuccess(connectionId, msgType, dataBuffer);
    }

    std::int32_t mCurSendSeqIndex() const { return counters->SendSeqIndex(); }
    std::int32_t mCurRecvSeqIndex() const { return counters->RecvSeqIndex(); }
    void SetCurSendSeqIndex(std::int32_t value) { counters->SetSendSeqIndex(value); }
    void SetCurRecvSeqIndex(std::int32_t value) { counters->SetRecvSeqIndex(value); }
    /// The wrap of both counters: MAXSEQ when the manager is made.
    std::int32_t MaxSeq() const { return counters->WrapAt(); }
    void SetMaxSeq(std::int32_t value) { counters->SetWrapAt(value); }
    ChatEvents& Events() { return *events; }

    std::map<std::int32_t, std::shared_ptr<ClientSocket>> socketDict;
    std::shared_ptr<ClientSocket> mSocket;
    std::int32_t socketId = 0;

private:
    std::shared_ptr<ChatEvents> events;
    std::shared_ptr<ChatSequence> counters;
    std::shared_ptr<ChatIoService> io;
};

}  // namespace host
