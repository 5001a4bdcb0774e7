#include "bindings/host/host_bindings.h"
#include "host/foundation/script_handles.h"
#include "host/net/chat/chat_protobuf_decoder.h"
#include "host/net/chat/socket_manager.h"
#include "lua/delegate_convert.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::ChatEvents;
using host::ChatProtobufDecoder;
using host::ClientSocket;
using host::SocketManager;

SocketManager* Instance() {
    return SocketManager::Instance();
}

// Messages travel as Lua strings of protobuf bytes.
void Send(SocketManager& manager, std::int32_t connectionId, const std::string& message,
          std::int32_t messageType) {
    manager.Send(connectionId, base::AsBytes(message), messageType);
}
void SendMessage(ClientSocket& socket, std::int32_t connectionId, const std::string& data,
                 std::int32_t messageType) {
    socket.SendMessage(connectionId, base::AsBytes(data), messageType);
}

// A packet for the scripts' own use: it advances the shared send counter, as a sent one does.
std::string Encode(ChatProtobufDecoder& decoder, const std::string& data, std::int32_t msgID) {
    return std::string(base::AsText(decoder.Enocde(base::AsBytes(data), msgID)));
}

// The scripts may raise an event themselves; it reaches the handler the same way, a frame later.
void MessageSuccess(SocketManager& manager, std::int32_t connectionId, std::int32_t msgType,
                    const std::string& dataBuffer) {
    manager.MessageSuccess(connectionId, msgType, base::AsBytes(dataBuffer));
}

std::int32_t MaxSeq(const SocketManager& manager) {
    return manager.MaxSeq();
}
void SetMaxSeq(SocketManager& manager, std::int32_t value) {
    manager.SetMaxSeq(value);
}
std::int32_t SendSeq(const SocketManager& manager) {
    return manager.mCurSendSeqIndex();
}
void SetSendSeq(SocketManager& manager, std::int32_t value) {
    manager.SetCurSendSeqIndex(value);
}
std::int32_t RecvSeq(const SocketManager& manager) {
    return manager.mCurRecvSeqIndex();
}
void SetRecvSeq(SocketManager& manager, std::int32_t value) {
    manager.SetCurRecvSeqIndex(value);
}

ChatEvents::ConnectedHandler GetConnected(SocketManager& m) {
    return m.Events().OnConnected();
}
void SetConnected(SocketManager& m, ChatEvents::ConnectedHandler h) {
    m.OnConnectSuccess(std::move(h));
}
ChatEvents::ErrorHandler GetConnectedError(SocketManager& m) {
    return m.Events().OnConnectedError();
}
void SetConnectedError(SocketManager& m, ChatEvents::ErrorHandler h) {
    m.OnConnectError(std::move(h));
}
ChatEvents::ErrorHandler GetSendError(SocketManager& m) {
    return m.Events().ActionSendError();
}
void SetSendError(SocketManager& m, ChatEvents::ErrorHandler h) {
    m.OnSendError(std::move(h));
}
ChatEvents::ErrorHandler GetRecvError(SocketManager& m) {
    return m.Events().OnRecvError();
}
void SetRecvError(SocketManager& m, ChatEvents::ErrorHandler h) {
    m.OnReceiveError(std::move(h));
}
ChatEvents::MessageHandler GetMessage(SocketManager& m) {
    return m.Events().OnMessageReceive();
}
void SetMessage(SocketManager& m, ChatEvents::MessageHandler h) {
    m.OnMessageSuccess(std::move(h));
}

}  // namespace

void BindSockets(lua::Namespace& host) {
    // Decode stays the receive loop's: it runs on the chat thread and keeps the unread tail.
    host.Class<ChatProtobufDecoder>("ChatProtobufDecoder")
        .Constant("INITTOTALRECVBUFFSIZE", ChatProtobufDecoder::INITTOTALRECVBUFFSIZE)
        .Constant("INITSENDSIZE", ChatProtobufDecoder::INITSENDSIZE)
        .Constant("INITRECVSIZE", ChatProtobufDecoder::INITRECVSIZE)
        .Method<&Encode>("Enocde");
    host.Class<ClientSocket>("ClientSocket")
        .Property<&ClientSocket::Decoder>("Decoder")
        .Property<&ClientSocket::IsConnected>("IsConnected")
        .Property<&ClientSocket::ConnectionId>("_connectionId")
        .Method<&ClientSocket::ConnectServer>("ConnectServer")
        .Method<&ClientSocket::ReceiveSocket>("ReceiveSocket")
        .Method<&SendMessage>("SendMessage")
        .Method<&ClientSocket::Close>("Close");
    host::RegisterEngineClass<SocketManager>();
    host.Class<SocketManager, engine::Component>("SocketManager")
        .StaticProperty<&Instance>("Instance")
        .Property<&MaxSeq, &SetMaxSeq>("MAXSEQ")
        .Field<&SocketManager::socketDict>("socketDict")
        .Field<&SocketManager::mSocket>("mSocket")
        .Field<&SocketManager::socketId>("socketId")
        .Property<&SendSeq, &SetSendSeq>("mCurSendSeqIndex")
        .Property<&RecvSeq, &SetRecvSeq>("mCurRecvSeqIndex")
        .Property<&GetConnected, &SetConnected>("OnConnected")
        .Property<&GetConnectedError, &SetConnectedError>("OnConnectedError")
        .Property<&GetSendError, &SetSendError>("ActionSendError")
        .Property<&GetRecvError, &SetRecvError>("OnRecvError")
        .Property<&GetMessage, &SetMessage>("OnMessageReceive")
        .Method<&SocketManager::ConnectToServer>("ConnectToServer")
        .Method<&SocketManager::Reconnect>("Reconnect")
        .Method<&Send>("Send")
        .Method<&SocketManager::CloseSocket>("CloseSocket")
        .Method<&SocketManager::CloseAllSocket>("CloseAllSocket")
        .Method<&SocketManager::RemoveCurrentId>("RemoveCurrentId")
        .Method<&SocketManager::CheckHasConnectionId>("CheckHasConnectionId")
        .Method<&SetConnected>("OnConnectSuccess")
        .Method<&SetConnectedError>("OnConnectError")
        .Method<&SetSendError>("OnSendError")
        .Method<&SetRecvError>("OnReceiveError")
        .Method<&SetMessage>("OnMessageSuccess")
        .Method<&SocketManager::ConnectSuccess>("ConnectSuccess")
        .Method<&SocketManager::ConnectError>("ConnectError")
        .Method<&SocketManager::SendError>("SendError")
        .Method<&SocketManager::ReceiveError>("ReceiveError")
        .Method<&MessageSuccess>("MessageSuccess");
}

}  // namespace bindings
