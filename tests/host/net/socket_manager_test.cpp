/*
 * Drives the chat client over real loopback TCP against a peer that the test controls. The
 * handlers set in SetUp append to one event list, and a test waits on that list by stepping engine
 * frames by hand. Connect brings a test to the point where the connection stands and the list is
 * empty again. Bytes for the client are built with the client's own encoder and written through
 * the peer; what the client sends is read back raw and decoded with the same class.
 */
#include "host/net/chat/socket_manager.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/net/chat/chat_protobuf_decoder.h"
#include "support/temp_folder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

using namespace host;

namespace {

// The client, Packets and the reader of the concurrent test all take this one key, so that both
// ends agree.
constexpr std::string_view Key = "mupa417026";

/// A chat server on a loopback port the system picks, driven by the test from its own thread.
struct LoopbackPeer {
    // A value of -1 means no descriptor; the destructor closes the peer only when it is not
    // negative.
    int listener = -1;
    int peer = -1;
    std::uint16_t port = 0;

    LoopbackPeer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The system completes connections into this queue by itself, so a client can connect
        // before the test calls Accept, or without it ever being called.
        EXPECT_EQ(listen(listener, 8), 0);
        socklen_t size = sizeof address;
        // Port 0 was asked for in the bind, so the port actually given has to be read back.
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~LoopbackPeer() {
        if (peer >= 0) close(peer);
        close(listener);
    }
    /// Waits for the client; false when none comes within the time.
    bool Accept(int milliseconds = 5000) {
        pollfd ready{.fd = listener, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, milliseconds) != 1) return false;
        peer = accept(listener, nullptr, nullptr);
        // Without this, the system may hold small writes back and merge them, and the byte-by-byte
        // test would lose its point.
        const int on = 1;
        setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return peer >= 0;
    }
    // Loops because one send may take only part of the bytes. MSG_NOSIGNAL turns a broken
    // connection into an error return, which ends the write quietly; the test then notices by the
    // events that fail to come.
    void Write(base::ByteView bytes) const {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const auto n = send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }
    /// Reads until `count` bytes or the end of the stream.
    base::Bytes Read(std::size_t count) const {
        base::Bytes bytes(count);
        std::size_t got = 0;
        while (got < count) {
            const auto n = recv(peer, bytes.data() + got, count - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Cut to what arrived, so a result shorter than asked for tells the caller that the stream
        // ended.
        bytes.resize(got);
        return bytes;
    }
    /// Whether the client has left nothing open here: no connection came, or it was closed.
    bool NothingLeftOpen() {
        if (!Accept(300)) return true;
        pollfd ready{.fd = peer, .events = POLLIN, .revents = 0};
        char byte;
        // Readable with nothing to read means closed (0) or reset (-1). A connection that stays
        // silent for two seconds, or that delivers a byte, counts as left open.
        return poll(&ready, 1, 2000) == 1 && recv(peer, &byte, 1, 0) <= 0;
    }
    /// Resets the connection, as a peer that vanishes does.
    void Vanish() {
        // Lingering for zero seconds makes close send a reset instead of the normal end of stream.
        const linger abort{.l_onoff = 1, .l_linger = 0};
        setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close(peer);
        peer = -1;
    }
};

// One shape for all the callbacks, so that a test can check kinds and order in a single list. A
// message packs its type before its data: type 0 with "still here" becomes "0:still here".
struct Event {
    std::string kind;
    std::int32_t id;
    std::string text;
};

// Member order matters here: the platform is built from the folder's path and the runtime from the
// clock, so each must come after what it uses.
struct SocketManagerTest : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    SocketManager* manager = nullptr;
    std::vector<Event> events;
    std::thread::id mainThread = std::this_thread::get_id();
    // Set once and never cleared, so a single callback on a wrong thread is still visible at the
    // end of the test.
    bool offMain = false;

    void SetUp() override {
        engine::Platform::Install(&platform);
        ChatProtobufDecoder::SetSocketKey(std::string(Key));
        auto* root = engine::SceneObject::Create("GameRunTimeModule");
        root->AddComponent<VelloMainThreadDispatcher>();
        manager = &root->AddComponent<SocketManager>();
        // Builds an error handler that tags its events with the given kind. The kind is captured
        // by value because the handler outlives this call.
        const auto note = [this](const std::string& kind) {
            return [this, kind](std::int32_t id, std::string text) {
                offMain |= std::this_thread::get_id() != mainThread;
                events.push_back({kind, id, std::move(text)});
            };
        };
        manager->OnConnectSuccess([this](std::int32_t id) { events.push_back({"connected", id, ""}); });
        manager->OnConnectError(note("connectError"));
        manager->OnSendError(note("sendError"));
        manager->OnReceiveError(note("receiveError"));
        manager->OnMessageSuccess([this](std::int32_t id, std::int32_t type, const std::string& data) {
            offMain |= std::this_thread::get_id() != mainThread;
            events.push_back({"message", id, std::to_string(type) + ":" + data});
        });
    }
    void TearDown() override {
        // Shut down while the platform is still installed and the event list still exists, since
        // the handlers point into this fixture.
        runtime.Shutdown();
        engine::Platform::Install(nullptr);
    }

    /// Runs frames until `done` holds; false after five seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            // Engine time moves by a sixtieth of a second a round, but the sleep below is real and
            // gives the socket threads time to work. The condition is checked after the step, so
            // at least one frame runs even when it already holds.
            clock.Advance(1.0 / 60);
            runtime.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool FramesUntilEvents(std::size_t count) {
        return FramesUntil([&] { return events.size() >= count; });
    }
    // Expects an empty event list on entry, since it takes the first event for its own. It clears
    // the list afterwards, so tests count their events from zero. The checks are EXPECT because
    // the fatal ASSERT forms cannot be used in a function that returns a value.
    std::int32_t Connect(LoopbackPeer& server, std::int32_t timeOut = 5000) {
        const auto id = manager->ConnectToServer("127.0.0.1", server.port, timeOut);
        EXPECT_TRUE(server.Accept());
        EXPECT_TRUE(FramesUntilEvents(1));
        EXPECT_EQ(events.at(0).kind, "connected");
        events.clear();
        return id;
    }
};

// Encodes each message with its index as the type, so the message at index 2 arrives as type 2 and
// the order can be checked. The decoder gets no message handler because it only encodes here, and
// its sequence is new on each call.
base::Bytes Packets(const std::vector<std::string>& messages) {
    ChatProtobufDecoder server(std::make_shared<ChatSequence>(), nullptr, Key);
    base::Bytes stream;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto packet = server.Enocde(base::AsBytes(messages[i]), static_cast<std::int32_t>(i));
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    return stream;
}

}  // namespace

TEST_F(SocketManagerTest, IdsOnlyGrowAndUnknownIdsOnlyLog) {
    LoopbackPeer server;
    EXPECT_EQ(manager->ConnectToServer("127.0.0.1", server.port, 5000), 1);
    EXPECT_EQ(manager->ConnectToServer("127.0.0.1", server.port, 5000), 2);
    // Reconnecting does not reuse the id: entry 1 goes away and the connection comes back under
    // the next number, 3.
    manager->Reconnect(1, "127.0.0.1", server.port, 5000);
    EXPECT_FALSE(manager->CheckHasConnectionId(1));
    EXPECT_TRUE(manager->CheckHasConnectionId(3));
    std::vector<std::string> lines;
    const auto sink =
        base::log::AddSink([&](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    manager->Send(9, base::AsBytes("x"), 1);
    base::log::RemoveSink(sink);
    // The sink takes lines of every level, so this also shows that nothing else was logged by the
    // send.
    EXPECT_EQ(lines, std::vector<std::string>{"未找到连接ID 9 的 socket 连接"});
}

// The case: a stream fed to the client one byte a write arrives complete and in order.
// Guards the wording of a refused connect: the warning line as written, the failure in the event.
TEST_F(SocketManagerTest, ARefusedConnectIsASocketError) {
    std::uint16_t port = 0;
    {
        // Only borrowed for its port: the listener closes at the end of this block, and a connect
        // to that port is then refused.
        LoopbackPeer closed;
        port = closed.port;
    }
    // The sink may be called from a thread other than the test's, so the list is locked both there
    // and in the check below.
    std::mutex linesLock;
    std::vector<std::string> warnings;
    const auto sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        const std::lock_guard guard(linesLock);
        if (level == base::LogLevel::Warning) warnings.emplace_back(line);
    });
    manager->ConnectToServer("127.0.0.1", port, 5000);
    ASSERT_TRUE(FramesUntilEvents(1));
    base::log::RemoveSink(sink);
    EXPECT_EQ(events[0].kind, "connectError");
    // Only the start of the text is compared, as the rest depends on the system's error.
    EXPECT_EQ(events[0].text.rfind("Socket错误: ", 0), 0u) << events[0].text;
    const std::lock_guard guard(linesLock);
    EXPECT_EQ(warnings, std::vector<std::string>{"socket connect error"});
}

TEST_F(SocketManagerTest, AStreamFedOneByteAtATimeArrivesWholeAndInOrder) {
    LoopbackPeer server;
    const auto id = Connect(server);
    // Covers an empty message, which must still give an event ("1:"), and a long one among short
    // ones.
    const std::vector<std::string> messages = {"first", "", std::string(3000, 'z'), "last"};
    const auto stream = Packets(messages);
    // Writes from a second thread, so that frames run while the packets are still incomplete.
    std::thread feeder([&] {
        for (const auto byte : stream) server.Write({&byte, 1});
    });
    const bool all = FramesUntilEvents(messages.size());
    // Joined before the assertion: a failed ASSERT leaves the function, and destroying a thread
    // that is still joinable ends the process.
    feeder.join();
    ASSERT_TRUE(all);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(events[i].kind, "message");
        EXPECT_EQ(events[i].id, id);
        EXPECT_EQ(events[i].text, std::to_string(i) + ":" + messages[i]);
    }
    EXPECT_FALSE(offMain);
}

// Guards against interleaved or reordered packets when several threads send on one connection.
TEST_F(SocketManagerTest, ConcurrentSendsGoOutWholeAndInOrder) {
    LoopbackPeer server;
    const auto id = Connect(server);
    constexpr int threads = 4;
    constexpr int each = 200;
    std::vector<std::thread> senders;
    senders.reserve(threads);
    // Looked up once on the test's thread, so the senders share the connection without touching
    // the manager's map.
    auto socket = manager->socketDict.at(id);
    for (int t = 0; t < threads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < each; ++i)
                socket->SendMessage(id, base::AsBytes(std::to_string(t) + ":" + std::to_string(i)), t);
        });
    std::vector<std::pair<std::int32_t, base::Bytes>> received;
    std::vector<std::int32_t> sequences;
    auto counters = std::make_shared<ChatSequence>();
    ChatProtobufDecoder reader(
        counters,
        [&](std::int32_t, std::int32_t type, base::Bytes data) {
            received.emplace_back(type, std::move(data));
        },
        Key);
    while (received.size() < std::size_t(threads) * each) {
        const auto header = server.Read(4);
        ASSERT_EQ(header.size(), 4u);
        // The first four bytes give the length of what follows, so each packet is cut from the
        // stream exactly. Had two sends mixed their bytes, the lengths would soon stop fitting.
        const auto rest = server.Read(static_cast<std::size_t>(ChatProtobufDecoder::ReadInt(header, 0)));
        base::Bytes packet = header;
        packet.insert(packet.end(), rest.begin(), rest.end());
        sequences.push_back(ChatProtobufDecoder::ReadInt(packet, 6));
        // Decode hands its result only to the callback, so one more entry in the list is the sign
        // that the packet was accepted.
        const auto before = received.size();
        reader.Decode(packet, static_cast<std::int32_t>(packet.size()), id);
        ASSERT_EQ(received.size(), before + 1) << "a packet failed its check";
    }
    for (auto& sender : senders) sender.join();
    // Numbers must appear on the wire as 1, 2, 3 and so on, across all senders. This holds only if
    // numbering and writing are one step; otherwise a thread could take 5 and write after 6.
    for (std::size_t i = 0; i < sequences.size(); ++i)
        EXPECT_EQ(sequences[i], static_cast<std::int32_t>(i + 1));
    // Each sender uses its own index as the type, so order is checked per sender: the fifth
    // message from thread 2 must read "2:4". How the threads interleave is left open.
    std::vector<int> next(threads, 0);
    for (const auto& [type, data] : received)
        EXPECT_EQ(std::string(base::AsText(data)), std::to_string(type) + ":" + std::to_string(next[type]++));
    EXPECT_TRUE(events.empty());
}

// Guards against an attempt that goes on after its time-out or its close, leaving a connection
// that nobody owns.
TEST_F(SocketManagerTest, TimedOutOrClosedConnectsAreCancelled) {
    {
        LoopbackPeer server;
        // A time-out of 0 has run out at once, although the listener would take the connection.
        const auto id = manager->ConnectToServer("127.0.0.1", server.port, 0);
        ASSERT_TRUE(FramesUntilEvents(1));
        EXPECT_EQ(events[0].kind, "connectError");
        EXPECT_EQ(events[0].id, id);
        EXPECT_EQ(events[0].text, "连接超时");
        EXPECT_TRUE(server.NothingLeftOpen());
        // The failed connection keeps its entry, so a send to it is answered with an event, unlike
        // a send to an unknown id, which is only logged.
        EXPECT_FALSE(manager->socketDict.at(id)->IsConnected());
        manager->Send(id, base::AsBytes("x"), 1);
        ASSERT_TRUE(FramesUntilEvents(2));
        EXPECT_EQ(events[1].text, "socket not Connected");
    }
    events.clear();
    {
        LoopbackPeer server;
        const auto id = manager->ConnectToServer("127.0.0.1", server.port, 5000);
        // Closed before a single frame has run, so the outcome of the connect has not been handled
        // yet.
        manager->CloseSocket(id);
        EXPECT_FALSE(manager->CheckHasConnectionId(id));
        EXPECT_TRUE(server.NothingLeftOpen());
    }
}

TEST_F(SocketManagerTest, AServerThatClosesEndsTheReceiveLoop) {
    LoopbackPeer server;
    const auto id = Connect(server);
    close(server.peer);
    // Marks the descriptor as gone, so the destructor does not close a number that the system may
    // have handed out again.
    server.peer = -1;
    ASSERT_TRUE(FramesUntilEvents(1));
    EXPECT_EQ(events[0].kind, "receiveError");
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].text, "socket receive error5");
}

// Guards a forgotten connection: the manager lets go of it without closing it, so its packets
// and its end still reach the handlers under its id.
TEST_F(SocketManagerTest, AForgottenConnectionGoesOnDeliveringUntilItCloses) {
    LoopbackPeer first;
    LoopbackPeer second;
    const auto id = Connect(first);
    Connect(second);  // mSocket now holds the second connection, so nothing holds the first
    manager->RemoveCurrentId(id);
    EXPECT_FALSE(manager->CheckHasConnectionId(id));
    first.Write(Packets({"still here"}));
    ASSERT_TRUE(FramesUntilEvents(1));
    EXPECT_EQ(events[0].kind, "message");
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].text, "0:still here");
    close(first.peer);
    first.peer = -1;
    ASSERT_TRUE(FramesUntilEvents(2));
    EXPECT_EQ(events[1].text, "socket receive error5");
}

// A receive error ends the loop; reading again is the scripts' choice, and a closed stream says so again.
TEST_F(SocketManagerTest, ReceivingAgainAfterTheLoopEndedReadsTheSameEnd) {
    LoopbackPeer server;
    const auto id = Connect(server);
    close(server.peer);
    server.peer = -1;
    ASSERT_TRUE(FramesUntilEvents(1));
    manager->mSocket->ReceiveSocket(id);
    ASSERT_TRUE(FramesUntilEvents(2));
    EXPECT_EQ(events[1].kind, "receiveError");
    EXPECT_EQ(events[1].text, "socket receive error5");
}

// Guards against a vanished peer killing the process with a signal on the next send.
TEST_F(SocketManagerTest, AVanishedPeerGivesErrorsNotASignal) {
    // The default action ends the process. Restoring it makes sure that an earlier handler does
    // not hide a signal raised by the send.
    std::signal(SIGPIPE, SIG_DFL);
    LoopbackPeer server;
    const auto id = Connect(server);
    server.Vanish();
    for (int i = 0; i < 50 && events.empty(); ++i) {
        manager->Send(id, base::AsBytes(std::string(1000, 'x')), 1);
        // A condition that is true at once runs exactly one frame.
        FramesUntil([] { return true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(FramesUntilEvents(1));
    // Either side may notice the reset first, the pending receive or one of the sends, so both
    // kinds are accepted.
    EXPECT_TRUE(events[0].kind == "receiveError" || events[0].kind == "sendError") << events[0].kind;
}

// Random bytes from the server give a receive error or nothing, and the client stays up.
TEST_F(SocketManagerTest, RandomBytesFromTheServerAreAReceiveErrorAtMost) {
    LoopbackPeer server;
    const auto id = Connect(server);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(11);
    base::Bytes noise(20000);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    server.Write(noise);
    ASSERT_TRUE(FramesUntilEvents(1));
    EXPECT_EQ(events[0].kind, "receiveError");
    EXPECT_EQ(events[0].id, id);
    EXPECT_NE(events[0].text.find("FormatError"), std::string::npos) << events[0].text;
    // Bytes that cannot be decoded are reported, but the connection still counts as connected.
    EXPECT_TRUE(manager->socketDict.at(id)->IsConnected());
}
