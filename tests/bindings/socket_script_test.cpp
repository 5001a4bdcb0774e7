#include "engine/scene/scene_object.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/net/chat/chat_protobuf_decoder.h"
#include "host/net/chat/socket_manager.h"
#include "script_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

struct SocketScripts : testing_support::ScriptFixture {
    int listener = -1;
    std::uint16_t port = 0;

    void SetUp() override {
        ScriptFixture::SetUp();
        host::ChatProtobufDecoder::SetSocketKey("mupa417026");
        auto* root = engine::SceneObject::Create("GameRunTimeModule");
        root->AddComponent<host::VelloMainThreadDispatcher>();
        root->AddComponent<host::SocketManager>();
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listener, 4), 0);
        socklen_t size = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    void TearDown() override {
        close(listener);
        ScriptFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

}  // namespace

TEST_F(SocketScripts, EventsReachScriptHandlersOnTheMainThread) {
    Run("sock = Host.SocketManager.Instance; seen = {}\n"
        "local function note(id, text) table.insert(seen, id .. ':' .. text) end\n"
        "sock:OnConnectError(note); sock.ActionSendError = note\n"
        "id = sock:ConnectToServer('127.0.0.1', " +
        std::to_string(port) + ", 0)");
    Frames(50);
    Run("sock:Send(id, '\\0\\1 bytes', 3)");
    Frames(10);
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "1:连接超时,1:socket not Connected");
    EXPECT_EQ(Run("return tostring(sock.ActionSendError == sock.OnConnectedError) .. ' ' .. sock.socketId"),
              "true 1");
}

// Guards the raisers' reach: a script may raise each of the five events, and its handler hears it
// through the dispatcher (a frame later), with the arguments as given.
TEST_F(SocketScripts, ScriptsRaiseEachEventThroughTheDispatcher) {
    Run("sock = Host.SocketManager.Instance; seen = {}\n"
        "local function note(...) table.insert(seen, table.concat({...}, ':')) end\n"
        "sock.OnConnected = note; sock.OnConnectedError = note; sock.ActionSendError = note\n"
        "sock.OnRecvError = note; sock.OnMessageReceive = note\n"
        "sock:ConnectSuccess(7); sock:ConnectError(7, 'a'); sock:SendError(7, 'b')\n"
        "sock:ReceiveError(7, 'c'); sock:MessageSuccess(7, -3, 'body')");
    EXPECT_EQ(Run("return #seen"), "0");
    Frames(2);
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "7,7:a,7:b,7:c,7:-3:body");
}

// Guards the manager's fields as the scripts see them: the table is the manager's own, not a copy,
// and the fields a script may set take the value it sets.
TEST_F(SocketScripts, FieldsAreTheManagersOwnAndWritable) {
    Run("sock = Host.SocketManager.Instance\n"
        "dict = sock.socketDict\n"
        "sock.socketId = 40\n"
        "id = sock:ConnectToServer('127.0.0.1', " +
        std::to_string(port) + ", 0)");
    Frames(20);
    const std::pair<const char*, const char*> cases[] = {
        {"return id", "41"},
        {"return dict[41] == sock.mSocket", "true"},
        {"return #sock.mSocket.Decoder:Enocde('abc', 3) .. ' ' .. sock.mCurSendSeqIndex", "23 1"},
        {"sock.MAXSEQ = 3; sock.mCurSendSeqIndex = 3; sock.mSocket.Decoder:Enocde('', 1)\n"
         "local wrapped = sock.mCurSendSeqIndex; sock.MAXSEQ = 10000; return wrapped",
         "1"},
        {"dict[41] = nil; return sock:CheckHasConnectionId(41)", "false"},
        {"sock.mSocket = nil; return tostring(sock.mSocket)", "nil"},
        {"sock.mCurSendSeqIndex = 9999; return sock.mCurSendSeqIndex", "9999"},
        {"sock.mCurRecvSeqIndex = 3; return sock.mCurRecvSeqIndex", "3"},
        {"return sock.MAXSEQ", "10000"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
    EXPECT_NE(ErrorOf("sock.mCurSendSeqIndex = 10001"), "");
    EXPECT_NE(ErrorOf("sock.mCurRecvSeqIndex = -1"), "");
    EXPECT_NE(ErrorOf("sock.MAXSEQ = 0"), "");
}

// A connection that never connected answers a read with the receive error, a frame later.
TEST_F(SocketScripts, ReceivingOnAConnectionThatIsNotConnectedIsAReceiveError) {
    Run("sock = Host.SocketManager.Instance; seen = {}\n"
        "sock:OnReceiveError(function(id, text) table.insert(seen, id .. ':' .. text) end)\n"
        "id = sock:ConnectToServer('127.0.0.1', " +
        std::to_string(port) + ", 0)");
    Frames(20);
    Run("sock.mSocket:ReceiveSocket(id)");
    Frames(2);
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "1:receive socket not connected");
}

// Guards against a crash when an event arrives after the environment holding its handler is gone.
TEST_F(SocketScripts, AnEventAfterTheEnvironmentIsGoneDoesNothing) {
    Run("seen = 0; Host.SocketManager.Instance:OnConnectError(function() seen = seen + 1 end)\n"
        "Host.SocketManager.Instance:ConnectToServer('127.0.0.1', " +
        std::to_string(port) + ", 0)");
    env.reset();
    Frames(50);
    SUCCEED();
}
