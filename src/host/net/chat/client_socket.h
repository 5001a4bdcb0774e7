#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class ChatEvents;
class ChatIoService;
class ChatProtobufDecoder;
class ChatSequence;

/// One TCP connection to the chat server with its packet codec. The socket work runs on the chat
/// thread; every outcome is an event of the ChatEvents it was made with:
/// - ConnectServer: ConnectSuccess, or ConnectError with "连接超时" when the time-out comes first
///   (the attempt is then cancelled), or "Socket错误: ..." for a look-up or connect failure.
/// - the receive loop: MessageSuccess for every valid packet; ReceiveError "socket receive
///   error5" when the server closes, or the failure's text (a bad packet length included).
/// - SendMessage: SendError "socket not Connected", or the failure's text. Packets of one
///   connection go out whole and in the order SendMessage was called, from whatever threads.
/// Close cancels a connect in progress without an event, and shuts a connected socket down. The
/// last holder letting go closes nothing: the connection goes on with its events until it closes
/// (the server ends it, or the chat thread shuts down). A vanished peer gives an error event,
/// never a signal.
class ClientSocket {
public:
    /// The receive buffer's size: one read takes at most this many bytes.
    static constexpr std::size_t ReceiveSize = 4096;

    ClientSocket(std::shared_ptr<ChatIoService> io, std::shared_ptr<ChatEvents> events,
                 std::shared_ptr<ChatSequence> counters);
    ~ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    /// True from a successful connect until Close.
    bool IsConnected() const;
    /// The id given to ConnectServer; 0 until then.
    std::int32_t ConnectionId() const;
    /// The connection's codec; it lives as long as the connection or the pointer. Its Decode is
    /// the chat thread's: the receive loop calls it.
    std::shared_ptr<ChatProtobufDecoder> Decoder() const;

    /// Starts the attempt and returns at once. `ip` is an address or a host name, looked up on
    /// the chat thread; a time-out below 0 waits as long as the system does. Throws ArgumentError
    /// for a port outside 0 to 65535. A second call on one connection does nothing.
    void ConnectServer(std::string ip, std::int32_t port, std::int32_t time_out, std::int32_t connectionId);
    /// Reads again when no read is in flight: the loop that a connect starts ends at a receive
    /// error, and this starts it anew. ReceiveError "receive socket not connected" when the
    /// connection is not connected.
    void ReceiveSocket(std::int32_t connectionId);
    /// Frames the message (advancing the shared send counter) and queues it. Throws
    /// ArgumentError for a message beyond the largest packet.
    void SendMessage(std::int32_t connectionId, base::ByteView data, std::int32_t messageType);
    void Close();

    struct Link;

private:
    std::shared_ptr<Link> link;
};

}  // namespace host
