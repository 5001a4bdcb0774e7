// The chat server against the player's own packet codec, over a real loopback connection.
#include "chat_server.h"

#include "api/socket.pb.h"
#include "host/net/chat/chat_protobuf_decoder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace {

constexpr std::string_view SocketKey = "mupa417026";

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace

// Requests go out a byte a write, and the trickling server's replies come back a byte a write:
// every heartbeat is answered, once, in a packet the player's codec accepts; other messages are not.
TEST(ChatServer, HeartbeatsCutIntoSingleBytesAreEachAnswered) {
    devserver::ChatServer server(std::string(SocketKey), 0, true);
    const int fd = Connect(server.Port());
    ASSERT_GE(fd, 0);

    struct Delivered {
        std::int32_t type;
        base::Bytes payload;
    };
    std::vector<Delivered> delivered;
    auto counters = std::make_shared<host::ChatSequence>();
    host::ChatProtobufDecoder codec(
        counters,
        [&](std::int32_t, std::int32_t type, base::Bytes payload) {
            delivered.push_back({type, std::move(payload)});
        },
        SocketKey);
    base::Bytes stream;
    for (const int type : {1, 2, 1, 1}) {  // 2 asks for the version, which this server does not answer
        const auto packet = codec.Enocde({}, type);
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    for (const auto byte : stream) ASSERT_EQ(send(fd, &byte, 1, MSG_NOSIGNAL), 1);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t reads = 0;
    while (delivered.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) != 1) continue;
        std::uint8_t buffer[4096];
        const auto n = recv(fd, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0);
        ++reads;
        codec.Decode({buffer, static_cast<std::size_t>(n)}, static_cast<std::int32_t>(n), 1);
    }
    close(fd);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_GT(reads, 3u);  // the replies did arrive cut
    EXPECT_EQ(codec.PendingCount(), 0u);
    for (const auto& [type, payload] : delivered) {
        EXPECT_EQ(type, -1);
        api::HeartbeatRespMessage reply;
        ASSERT_TRUE(reply.ParseFromArray(payload.data(), static_cast<int>(payload.size())));
        EXPECT_LE(std::abs(reply.servertime() - static_cast<std::int64_t>(std::time(nullptr))), 5);
    }
}

// A stream that cannot be followed ends that connection, and the server goes on serving others.
TEST(ChatServer, AnImpossibleLengthClosesOnlyThatConnection) {
    devserver::ChatServer server(std::string(SocketKey), 0, false);
    const int bad = Connect(server.Port());
    ASSERT_GE(bad, 0);
    const base::Bytes garbage(20, 0xFF);
    ASSERT_EQ(send(bad, garbage.data(), garbage.size(), MSG_NOSIGNAL), 20);
    pollfd ready{bad, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 5000), 1);
    std::uint8_t byte;
    EXPECT_LE(recv(bad, &byte, 1, 0), 0);
    close(bad);

    const int good = Connect(server.Port());
    ASSERT_GE(good, 0);
    host::ChatProtobufDecoder codec(
        std::make_shared<host::ChatSequence>(), [](auto, auto, auto) {}, SocketKey);
    const auto heartbeat = codec.Enocde({}, 1);
    ASSERT_EQ(send(good, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(heartbeat.size()));
    pollfd answered{good, POLLIN, 0};
    EXPECT_EQ(poll(&answered, 1, 5000), 1);
    close(good);
}
