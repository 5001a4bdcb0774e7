#include "host/net/chat/client_socket.h"

#include "base/error.h"
#include "base/log.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/net/chat/chat_events.h"
#include "host/net/chat/chat_io_service.h"
#include "host/net/chat/chat_protobuf_decoder.h"
#include "host/net/chat/chat_sequence.h"
#include "host/platform/log_info.h"

#include <fmt/core.h>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <mutex>

namespace host {
namespace {

using Tcp = asio::ip::tcp;

std::string FailureText(const std::error_code& error) {
    return fmt::format("socket error {}: {}", error.value(), error.message());
}

std::string FailureText(const std::exception& failure) {
    const char* kind = dynamic_cast<const base::FormatError*>(&failure)     ? "FormatError"
                       : dynamic_cast<const base::ArgumentError*>(&failure) ? "ArgumentError"
                       : dynamic_cast<const base::Error*>(&failure)         ? "Error"
                                                                            : "exception";
    return fmt::format("{}: {}", kind, failure.what());
}

// Failures while closing go to the remote client log, which lives on the main thread. An
// address that is not available is expected after a dropped network and is not worth a line.
void ReportCloseFailure(const char* step, const std::error_code& error) {
    if (!error || error.value() == EADDRNOTAVAIL) return;
    const bool shutdown = std::string_view(step) == "shutdown";
    const std::string key = shutdown ? "socketShutdownEeror" : "socketCloseEeror";
    const std::string message = error.value() == EINVAL || error.value() == ENOTCONN || error.value() == EBADF
                                    ? "Socket 已经关闭或未绑定"
                                    : "Socket 关闭失败：" + error.message();
    VelloMainThreadDispatcher::Enqueue([key, message] { LogInfo::SendClientDebugLogError(key, message); });
}

}  // namespace

struct ClientSocket::Link : ChatLink, std::enable_shared_from_this<ClientSocket::Link> {
    enum class Phase { Idle, Connecting, Failed, Connected, Closed };

    Link(std::shared_ptr<ChatIoService> io, std::shared_ptr<ChatEvents> events,
         std::shared_ptr<ChatSequence> counters)
        : io(std::move(io)),
          events(std::move(events)),
          decoder(std::move(counters),
                  [events = this->events](std::int32_t id, std::int32_t type, base::Bytes plain) {
                      events->MessageSuccess(id, type, plain);
                  }),
          socket(this->io->Context()),
          resolver(this->io->Context()),
          timer(this->io->Context()) {}

    // Chat thread from here on.

    void StartConnect(const std::string& host, std::uint16_t port, std::int32_t timeOut) {
        if (phase != Phase::Idle) return;
        phase = Phase::Connecting;
        if (timeOut >= 0) {
            timer.expires_after(std::chrono::milliseconds(timeOut));
            timer.async_wait(
                [self = shared_from_this()](const std::error_code& error) { self->OnTimeOut(error); });
        }
        resolver.async_resolve(host, std::to_string(port), Tcp::resolver::numeric_service,
                               [self = shared_from_this()](const std::error_code& error,
                                                           const Tcp::resolver::results_type& found) {
                                   self->OnResolved(error, found);
                               });
    }

    void OnTimeOut(const std::error_code& error) {
        if (error || phase != Phase::Connecting) return;
        FailConnect("连接超时");
    }

    void OnResolved(const std::error_code& error, const Tcp::resolver::results_type& found) {
        if (phase != Phase::Connecting) return;
        if (error) return FailSocket(error);
        if (found.empty()) {
            base::log::Info("无法解析域名");
            return FailConnect("Socket错误: 无法解析域名");
        }
        const auto endpoint = found.begin()->endpoint();
        std::error_code opened;
        socket.open(endpoint.protocol(), opened);
        if (opened) return FailSocket(opened);
        socket.async_connect(endpoint, [self = shared_from_this()](const std::error_code& connected) {
            self->OnConnected(connected);
        });
    }

    void OnConnected(const std::error_code& error) {
        // A Close already on its way wins over a connect that completes meanwhile.
        if (phase != Phase::Connecting || closing) return;
        if (error) return FailSocket(error);
        timer.cancel();
        std::error_code ignored;
        socket.set_option(Tcp::no_delay(true), ignored);
        phase = Phase::Connected;
        connected = true;
        events->ConnectSuccess(id);
        StartReceive();
        StartWrite();
    }

    void FailSocket(const std::error_code& error) {
        base::log::Warning("socket connect error");
        FailConnect("Socket错误: " + error.message());
    }

    // The connection stays in the manager's table, not connected, until the scripts close it.
    void FailConnect(std::string text) {
        phase = Phase::Failed;
        timer.cancel();
        resolver.cancel();
        std::error_code ignored;
        socket.close(ignored);
        events->ConnectError(id, std::move(text));
    }

    // One read at a time: a second start while one is in flight would interleave the bytes.
    void StartReceive() {
        if (phase != Phase::Connected || reading) return;
        // The peer has sent its end: every later read gives the same answer, and the poller
        // would not wake for it again.
        if (streamEnded) return events->ReceiveError(id, "socket receive error5");
        reading = true;
        socket.async_read_some(asio::buffer(received),
                               [self = shared_from_this()](const std::error_code& error, std::size_t count) {
                                   self->OnReceive(error, count);
                               });
    }

    void OnReceive(const std::error_code& error, std::size_t count) {
        reading = false;
        if (phase != Phase::Connected || error == asio::error::operation_aborted) return;
        if (error == asio::error::eof) {
            streamEnded = true;
            return events->ReceiveError(id, "socket receive error5");
        }
        if (error) {
            events->ReceiveError(id, FailureText(error));
            base::log::Warning("socket receive error3");
            return;
        }
        try {
            decoder.Decode(received, static_cast<std::int32_t>(count), id);
        } catch (const std::exception& failure) {
            base::log::Warning("socket receive error4");
            events->ReceiveError(id, FailureText(failure));
            return;
        }
        StartReceive();
    }

    // Everything queued so far goes in one write; the next write starts when it has gone whole.
    void StartWrite() {
        if (writing || phase != Phase::Connected) return;
        {
            const std::lock_guard guard(outboxLock);
            if (outbox.empty()) return;
            inFlight.clear();
            for (const auto& packet : outbox) inFlight.insert(inFlight.end(), packet.begin(), packet.end());
            outbox.clear();
        }
        writing = true;
        asio::async_write(
            socket, asio::buffer(inFlight),
            [self = shared_from_this()](const std::error_code& error, std::size_t) { self->OnSent(error); });
    }

    void OnSent(const std::error_code& error) {
        writing = false;
        if (phase != Phase::Connected || !connected) return;
        if (error) {
            {
                const std::lock_guard guard(outboxLock);
                outbox.clear();
            }
            return events->SendError(id, FailureText(error));
        }
        StartWrite();
    }

    void CloseOnIoThread() override {
        if (phase == Phase::Closed) return;
        const bool wasConnected = phase == Phase::Connected;
        phase = Phase::Closed;
        connected = false;
        timer.cancel();
        resolver.cancel();
        if (!socket.is_open()) return;
        std::error_code error;
        if (wasConnected) {
            socket.shutdown(Tcp::socket::shutdown_both, error);
            ReportCloseFailure("shutdown", error);
        }
        socket.close(error);
        ReportCloseFailure("close", error);
    }

    const std::shared_ptr<ChatIoService> io;
    const std::shared_ptr<ChatEvents> events;
    ChatProtobufDecoder decoder;
    std::atomic<std::int32_t> id{0};
    std::atomic<bool> connected{false};
    std::atomic<bool> started{false};
    std::atomic<bool> closing{false};

    // Chat thread only.
    Tcp::socket socket;
    Tcp::resolver resolver;
    asio::steady_timer timer;
    Phase phase = Phase::Idle;
    std::array<std::uint8_t, ReceiveSize> received{};
    bool reading = false;
    bool streamEnded = false;
    bool writing = false;
    base::Bytes inFlight;

    // Filled by senders on any thread, in packet order.
    std::mutex outboxLock;
    std::deque<base::Bytes> outbox;
};

ClientSocket::ClientSocket(std::shared_ptr<ChatIoService> io, std::shared_ptr<ChatEvents> events,
                           std::shared_ptr<ChatSequence> counters)
    : link(std::make_shared<Link>(std::move(io), std::move(events), std::move(counters))) {
    link->io->Track(link);
}

// A connection nobody holds any more (one the manager has forgotten) runs on: its work on the chat
// thread keeps it alive, and it ends when it closes or the chat thread shuts down.
ClientSocket::~ClientSocket() = default;

bool ClientSocket::IsConnected() const {
    return link->connected;
}

std::int32_t ClientSocket::ConnectionId() const {
    return link->id;
}

std::shared_ptr<ChatProtobufDecoder> ClientSocket::Decoder() const {
    return {link, &link->decoder};
}

void ClientSocket::ConnectServer(std::string ip, std::int32_t port, std::int32_t time_out,
                                 std::int32_t connectionId) {
    if (port < 0 || port > 65535)
        throw base::ArgumentError(fmt::format("port {} is outside 0 to 65535", port));
    if (link->started.exchange(true)) return;
    link->id = connectionId;
    const auto posted = link->io->Post([link = link, ip = std::move(ip), port, time_out]() mutable {
        link->StartConnect(ip, static_cast<std::uint16_t>(port), time_out);
    });
    if (!posted) link->events->ConnectError(connectionId, "连接错误: the chat sockets have shut down");
}

void ClientSocket::ReceiveSocket(std::int32_t connectionId) {
    if (!link->connected || link->closing)
        return link->events->ReceiveError(connectionId, "receive socket not connected");
    link->io->Post([link = link] { link->StartReceive(); });
}

void ClientSocket::SendMessage(std::int32_t connectionId, base::ByteView data, std::int32_t messageType) {
    if (!link->connected || link->closing)
        return link->events->SendError(connectionId, "socket not Connected");
    {
        // Framing under the lock keeps the sequence numbers in the order the packets leave.
        const std::lock_guard guard(link->outboxLock);
        link->outbox.push_back(link->decoder.Enocde(data, messageType));
    }
    link->io->Post([link = link] { link->StartWrite(); });
}

void ClientSocket::Close() {
    link->closing = true;
    link->connected = false;
    link->io->Post([link = link] { link->CloseOnIoThread(); });
}

}  // namespace host
