#pragma once

#include <memory>
#include <string>

namespace devserver {

/// The least chat server, on 127.0.0.1: each connection's packets are read however the stream
/// is cut, and every heartbeat (message 1) is answered with a heartbeat reply (message -1)
/// holding the server's time in seconds. Other messages are read and left unanswered. A stream
/// that cannot be followed (an impossible length) closes that connection.
///
/// With `trickle`, every reply goes out one byte a write with a millisecond between writes, so
/// that a client sees its packets cut in every place.
class ChatServer {
public:
    /// Listens at once on `port` (0: one the system picks). Throws base::IoError when the port
    /// cannot be bound, base::ArgumentError for an empty socket key.
    ChatServer(std::string socketKey, int port, bool trickle);
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    int Port() const { return port; }
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state;
    int port = 0;
};

}  // namespace devserver
