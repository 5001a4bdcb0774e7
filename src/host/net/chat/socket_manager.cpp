/*
 * Keeps the chat connections in a map by id and passes connect, send and close calls to the
 * matching ClientSocket. The sockets share one event hub, one pair of sequence counters and one
 * I/O service. OnCreate must run before the first connect, since it makes that service. Exceptions
 * from starting or sending become error events instead of reaching the caller.
 */
#include "host/net/chat/socket_manager.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "host/net/chat/chat_io_service.h"

#include <exception>

namespace host {

SocketManager::SocketManager()
    : events(std::make_shared<ChatEvents>()), counters(std::make_shared<ChatSequence>()) {}

SocketManager::~SocketManager() {
    // Covers a manager destroyed without OnDestroy; after OnDestroy this is a second Shutdown,
    // because io is kept.
    if (io) io->Shutdown();
}

void SocketManager::OnCreate() {
    SingletonUtils::OnCreate();
    Owner().KeepAcrossSceneLoads();
    socketId = 0;
    counters->SetWrapAt(MAXSEQ);
    io = std::make_shared<ChatIoService>();
}

void SocketManager::OnDestroy() {
    CloseAllSocket();
    mSocket.reset();
    // Handlers go before the service is shut down, so events still under way find none to call.
    events->Clear();
    if (io) io->Shutdown();
    SingletonUtils::OnDestroy();
}

std::int32_t SocketManager::ConnectToServer(std::string ip, std::int32_t port, std::int32_t timeOut) {
    // Taken before the attempt, so a failed start also uses up an id and its error event can carry
    // it.
    const auto id = ++socketId;
    try {
        if (!io) throw base::Error("the socket manager has not started");
        auto socket = std::make_shared<ClientSocket>(io, events, counters);
        mSocket = socket;
        socketDict[id] = socket;
        counters->Reset();
        socket->ConnectServer(std::move(ip), port, timeOut, id);
    } catch (const std::exception& failure) {
        ConnectError(id, std::string("连接错误: ") + failure.what());
    }
    return id;
}

// The new id is not returned; it is left in socketId.
void SocketManager::Reconnect(std::int32_t connectionId, std::string ip, std::int32_t port,
                              std::int32_t timeOut) {
    CloseSocket(connectionId);
    ConnectToServer(std::move(ip), port, timeOut);
}

void SocketManager::Send(std::int32_t connectionId, base::ByteView message, std::int32_t messageType) {
    const auto found = socketDict.find(connectionId);
    if (found == socketDict.end()) {
        base::log::Error("未找到连接ID {0} 的 socket 连接", connectionId);
        return;
    }
    try {
        found->second->SendMessage(connectionId, message, messageType);
    } catch (const std::exception& failure) {
        SendError(connectionId, std::string("发送错误: ") + failure.what());
    }
}

void SocketManager::CloseSocket(std::int32_t connectionId) {
    const auto found = socketDict.find(connectionId);
    if (found == socketDict.end()) return;
    // Erasing only drops the map's reference, and mSocket may still hold the socket, so it has to
    // be closed explicitly.
    found->second->Close();
    socketDict.erase(found);
}

void SocketManager::CloseAllSocket() {
    // Close must not alter socketDict while this loop walks it.
    for (const auto& [id, socket] : socketDict) socket->Close();
    socketDict.clear();
}

void SocketManager::RemoveCurrentId(std::int32_t connectionId) {
    socketDict.erase(connectionId);
}

bool SocketManager::CheckHasConnectionId(std::int32_t _connectionId) const {
    return socketDict.contains(_connectionId);
}

}  // namespace host
