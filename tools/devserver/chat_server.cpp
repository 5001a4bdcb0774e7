/*
 * Accepts loopback TCP connections and answers heartbeats on one background thread that runs the
 * io_context. In each Connection, Read feeds received bytes to ChatPackets and passes whole
 * messages to Answer, which queues an encoded reply in outgoing for Write to drain. Pending
 * callbacks hold the shared_ptr that keeps a Connection alive, so it is destroyed once neither
 * reading nor writing has one left. The first accept is armed before the thread starts, and
 * destruction stops the context before joining.
 */
#include "chat_server.h"

#include "api/socket.pb.h"
#include "base/error.h"
#include "chat_packets.h"

#include <fmt/core.h>
#include <asio/buffer.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <thread>

namespace devserver {

namespace {

using asio::ip::tcp;

constexpr std::int32_t HeartbeatRequest = 1;
constexpr std::int32_t HeartbeatReply = -1;

// One connection. Everything runs on the server's one thread, so nothing here is locked.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The timer takes its executor from this->socket because the parameter of the same name has
    // been moved from by then. This relies on the socket member being declared before timer.
    Connection(tcp::socket socket, const std::string& key, bool trickle)
        : socket(std::move(socket)), packets(key), timer(this->socket.get_executor()), trickle(trickle) {}

    void Start() {
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        Read();
    }

private:
    void Read() {
        socket.async_read_some(asio::buffer(buffer),
                               [self = shared_from_this()](asio::error_code error, std::size_t count) {
                                   if (error) return;
                                   self->packets.Append({self->buffer.data(), count});
                                   try {
                                       while (auto message = self->packets.Next()) self->Answer(*message);
                                   } catch (const base::FormatError&) {
                                       self->socket.close();
                                       return;
                                   }
                                   // The next read starts only after the received bytes have been
                                   // handed on, so one buffer serves the whole connection.
                                   self->Read();
                               });
    }

    void Answer(const ChatMessage& message) {
        if (message.type != HeartbeatRequest) return;
        api::HeartbeatRespMessage reply;
        reply.set_servertime(
            static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count()));
        const auto bytes = reply.SerializeAsString();
        const auto packet = packets.Encode({HeartbeatReply, base::ToBytes(bytes)});
        // Taken before the insert: a non-empty queue means that a write or a trickle wait is under
        // way and will pick up the new bytes. Starting a second Write then would send the same
        // bytes twice.
        const bool idle = outgoing.empty();
        outgoing.insert(outgoing.end(), packet.begin(), packet.end());
        if (idle) Write();
    }

    void Write() {
        const auto count = trickle ? std::size_t{1} : outgoing.size();
        // async_write needs its memory unchanged until it completes, while Answer may grow
        // outgoing in the meantime, so the bytes are copied to a member first.
        chunk.assign(outgoing.begin(), outgoing.begin() + static_cast<std::ptrdiff_t>(count));
        asio::async_write(socket, asio::buffer(chunk),
                          [self = shared_from_this()](asio::error_code error, std::size_t sent) {
                              if (error) return;
                              // Drops just the bytes that went out; replies queued during the
                              // write stay for the next round.
                              self->outgoing.erase(
                                  self->outgoing.begin(),
                                  self->outgoing.begin() + static_cast<std::ptrdiff_t>(sent));
                              if (self->outgoing.empty()) return;
                              if (!self->trickle) return self->Write();
                              self->timer.expires_after(std::chrono::milliseconds(1));
                              self->timer.async_wait([self](asio::error_code waitError) {
                                  if (!waitError) self->Write();
                              });
                          });
    }

    tcp::socket socket;
    ChatPackets packets;
    asio::steady_timer timer;
    bool trickle;
    std::array<std::uint8_t, 4096> buffer{};
    std::deque<std::uint8_t> outgoing;
    base::Bytes chunk;
};

}  // namespace

struct ChatServer::State {
    std::string key;
    bool trickle = false;
    asio::io_context context;
    // Built from context, so context must be declared above it and is destroyed after it.
    tcp::acceptor acceptor{context};
    std::thread thread;

    void Accept() {
        acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
            if (error) return;
            // Read calls shared_from_this, so a shared_ptr must own the object before Start runs.
            std::make_shared<Connection>(std::move(socket), key, trickle)->Start();
            Accept();
        });
    }
};

ChatServer::ChatServer(std::string socketKey, int wantedPort, bool trickle)
    : state(std::make_unique<State>()) {
    if (socketKey.empty()) throw base::ArgumentError("socketKey: the chat server needs the socket key");
    state->key = std::move(socketKey);
    state->trickle = trickle;
    try {
        const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(wantedPort));
        state->acceptor.open(at.protocol());
        state->acceptor.set_option(tcp::acceptor::reuse_address(true));
        state->acceptor.bind(at);
        state->acceptor.listen();
    } catch (const std::system_error&) {
        throw base::IoError(fmt::format("cannot listen on 127.0.0.1 port {}", wantedPort));
    }
    // Asked of the socket, since a wantedPort of 0 leaves the choice to the system.
    port = state->acceptor.local_endpoint().port();
    // run returns as soon as it has no work, so an accept must be pending before the thread
    // starts.
    state->Accept();
    state->thread = std::thread([this] { state->context.run(); });
}

ChatServer::~ChatServer() {
    Stop();
    if (state->thread.joinable()) state->thread.join();
}

// May be called from another thread and more than once. run returns without serving the callbacks
// still queued, and the acceptor stays open until State is destroyed.
void ChatServer::Stop() {
    state->context.stop();
}

}  // namespace devserver
