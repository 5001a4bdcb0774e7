// The game server against the player's own HTTP client, and against requests it must refuse.
#include "game_server.h"
#include "game_wire.h"

#include "api/extras.pb.h"
#include "api/game_server.pb.h"
#include "base/bytes.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "host/foundation/build_manager.h"
#include "host/net/http/http_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

// The server in ServerBase and the player's client in SetUp() are both built from these three
// values. They must agree on both sides, or no request made through the player's client is
// accepted.
const std::string PayloadKey = "w7Rk#pB2m&Yt9cE!";
const base::Bytes LoginProof = base::FromHex("0a1b2c3d");
constexpr std::int64_t Addend = 7919;

// The server is a base of its own so that it outlives the engine's kept-alive connection.
struct ServerBase {
    devserver::GameServer server{
        {.payloadKey = PayloadKey, .loginProof = LoginProof, .messageAddend = Addend}, 0};
};

struct GameServerTest : ServerBase, ::testing::Test {
    struct Reply {
        bool success = false;
        std::int32_t code = 0;
        std::string body;
    };

    // The order of these members matters: runtime is built from clock and platform takes its paths
    // from folder, so each must come after what it uses.
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{
        engine::DeviceProfile{},
        engine::AppPaths{.data = folder.Path(), .builtin = folder / "Builtin", .appData = folder.Path()}};
    host::HttpManager& http = host::HttpManager::GetInstance();

    // The platform is installed as a pointer to a member of this fixture, which is why TearDown()
    // takes it out again before the member is destroyed.
    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        host::HttpManager::SetSettings({.payloadKey = PayloadKey,
                                        .loginKeyBytes = LoginProof,
                                        .logKeyBytes = base::FromHex("00112233445566778899aabb"),
                                        .messageAddend = Addend});
    }
    void TearDown() override { engine::Platform::Install(nullptr); }

    // Sends through the player's client and runs frames until the reply is in.
    template <class Send>
    Reply Exchange(Send send) {
        // Stays empty until one of the two callbacks runs, which is what ends the loop below.
        std::optional<Reply> reply;
        // Makes a callback that remembers which of the two it is, so the reply tells success from
        // failure without the caller writing two handlers.
        const auto record = [&reply](bool success) {
            return [&reply, success](std::int32_t code, std::optional<base::Bytes> data,
                                     const std::optional<std::string>&) {
                reply = Reply{success, code, data ? std::string(base::AsText(*data)) : ""};
            };
        };
        send(record(true), record(false));
        // The time limit runs on the real clock, because the network does. The engine's clock is
        // moved by hand, a sixtieth of a second for each Step(), and the short sleep leaves the
        // server time to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock.Advance(1.0 / 60);
            runtime.Step();
        }
        // With no reply in time the caller gets code -1 and "no reply", so a test fails with a
        // readable message instead of hanging.
        return reply.value_or(Reply{false, -1, "no reply"});
    }

    // The checks here are EXPECT and not ASSERT because an ASSERT returns without a value, which a
    // function that returns a response cannot do. After a failed login the caller goes on with
    // whatever was parsed.
    api::LoginResponse LogIn(const std::string& udid) {
        api::LoginRequest request;
        request.set_udid(udid);
        const auto reply = Exchange([&](auto success, auto failed) {
            http.SendJMLoginRequest(server.RootUrl() + "login", &request, false, success, failed);
        });
        EXPECT_TRUE(reply.success) << reply.code;
        api::LoginResponse response;
        EXPECT_TRUE(response.ParseFromString(reply.body));
        return response;
    }

    // The bet is fixed at 100. The caller chooses the offset, so that a test can move on by one
    // from the login's offset or repeat an earlier one.
    Reply Spin(const api::LoginResponse& login, std::int64_t offset) {
        api::SpinRequest request;
        request.set_betcoins(100);
        return Exchange([&](auto success, auto failed) {
            http.SendJMMessageRequest(server.RootUrl() + "spin", offset, login.token(), &request, false,
                                      success, failed);
        });
    }
};

}  // namespace

TEST_F(GameServerTest, ThePlayersClientLogsInAndSpins) {
    const auto login = LogIn("device-1:OV");
    EXPECT_EQ(login.code(), api::SUCCEED);
    EXPECT_EQ(login.user().udid(), "device-1:OV");
    EXPECT_EQ(login.user().coins(), "10000");
    EXPECT_FALSE(login.token().empty());

    // Kept apart from the server's balance and compared after each spin. A win of 250 on the first
    // spin, for example, would make it 10000 + 250 - 100 = 10150.
    std::int64_t coins = 10000;
    for (int spin = 1; spin <= 5; ++spin) {
        const auto reply = Spin(login, login.offset() + spin);
        ASSERT_TRUE(reply.success) << reply.code << " " << reply.body;
        api::ActionResponse response;
        ASSERT_TRUE(response.ParseFromString(reply.body));
        ASSERT_EQ(response.code(), api::SUCCEED);
        // result is {"bet":100,"win":W}; the balance moves by exactly W - 100.
        const auto& result = response.result();
        // `"win":` is six characters long, so the number begins six past the match, and stoll
        // stops at the closing brace.
        const auto win = std::stoll(result.substr(result.find("\"win\":") + 6));
        coins += win - 100;
        EXPECT_EQ(response.user().coins(), std::to_string(coins)) << result;
    }
    // A replayed message is refused, as is a login's token after the next login.
    EXPECT_EQ(Spin(login, login.offset() + 5).code, 409);
    // Offset + 6 below has not been used yet, so the 401 must come from the replaced token and not
    // from the replay check, which answers 409.
    LogIn("device-1:OV");
    EXPECT_EQ(Spin(login, login.offset() + 6).code, 401);
}

// The two logins take turns, so their results can only agree spin by spin if each login has a
// sequence of its own. Spins drawn from one shared sequence would drift apart.
TEST_F(GameServerTest, TheSameSeedGivesTheSameSpins) {
    const auto first = LogIn("device-1:OV");
    const auto second = LogIn("device-2:OV");
    for (int spin = 1; spin <= 6; ++spin) {
        api::ActionResponse a, b;
        ASSERT_TRUE(a.ParseFromString(Spin(first, first.offset() + spin).body));
        ASSERT_TRUE(b.ParseFromString(Spin(second, second.offset() + spin).body));
        EXPECT_EQ(a.result(), b.result()) << spin;
    }
}

// Each refusal is a plain HTTP error, whatever part of the request is wrong.
TEST_F(GameServerTest, RequestsThatCannotBeTrustedAreRefused) {
    // A plain HTTP client, because the player's own signs its requests correctly and could not
    // send these.
    httplib::Client client("127.0.0.1", server.Port());
    api::LoginRequest login;
    login.set_udid("device-1:OV");
    const auto body = devserver::EncipherPayload(base::AsBytes(login.SerializeAsString()), PayloadKey);
    const std::int64_t time = 1700000000123;
    const auto sign = devserver::LoginSign(base::AsBytes(body), LoginProof, time);
    // Gives -1 when there is no HTTP answer at all, so a dropped connection cannot pass for a
    // refusal.
    const auto post = [&](const char* path, const std::string& content, const httplib::Headers& headers) {
        const auto answer = client.Post(path, headers, content, "application/x-protobuf;charset=UTF-8");
        return answer ? answer->status : -1;
    };
    const auto at = [](std::int64_t t) { return std::to_string(t); };
    // The unspoilt request is accepted first, which shows that each case below is refused for the
    // one thing it changes.
    EXPECT_EQ(post("/game/login", body, {{"Sign", sign}, {"Timestamp", at(time)}}), 200);

    const std::string notBase64 = "not an enciphered message";
    // Parts that are missing or unreadable give 400, and a signature that does not fit gives 401.
    // Dropping four characters removes one whole Base64 group, so the shorter body can still be
    // decoded and only its signature is wrong. The text that is not Base64 is signed properly, so
    // that it gets past the signature and fails at decoding.
    const std::tuple<const char*, std::string, httplib::Headers, int> cases[] = {
        {"another time", body, {{"Sign", sign}, {"Timestamp", at(time + 1)}}, 401},
        {"another body", body.substr(4), {{"Sign", sign}, {"Timestamp", at(time)}}, 401},
        {"a wrong proof",
         body,
         {{"Sign", devserver::LoginSign(base::AsBytes(body), base::FromHex("01020304"), time)},
          {"Timestamp", at(time)}},
         401},
        {"no signature", body, {{"Timestamp", at(time)}}, 400},
        {"no time", body, {{"Sign", sign}}, 400},
        {"a time that is no number", body, {{"Sign", sign}, {"Timestamp", "12x"}}, 400},
        {"a body that is not Base64",
         notBase64,
         {{"Sign", devserver::LoginSign(base::AsBytes(notBase64), LoginProof, time)},
          {"Timestamp", at(time)}},
         400},
    };
    for (const auto& [what, content, headers, status] : cases)
        EXPECT_EQ(post("/game/login", content, headers), status) << what;

    api::SpinRequest spin;
    const auto spinBody = devserver::EncipherPayload(base::AsBytes(spin.SerializeAsString()), PayloadKey);
    // Signs and labels with the same offset and token, so a caller spoils the signature only
    // through the addend.
    const auto spinSign = [&](std::int64_t offset, const std::string& token, std::int64_t addend) {
        return httplib::Headers{
            {"Sign", devserver::MessageSign(base::AsBytes(spinBody), offset, token, addend)},
            {"Offset", at(offset)},
            {"Token", token}};
    };
    // The signature fits the token it is sent with, so what is refused here is the unknown token
    // itself.
    EXPECT_EQ(post("/game/spin", spinBody, spinSign(1, "no-such-login", Addend)), 401);
    const auto real = LogIn("device-2:OV");
    // Both requests use offset + 1. The second is accepted, so a message refused for its signature
    // does not use up its offset.
    EXPECT_EQ(post("/game/spin", spinBody, spinSign(real.offset() + 1, real.token(), Addend + 1)), 401);
    EXPECT_EQ(post("/game/spin", spinBody, spinSign(real.offset() + 1, real.token(), Addend)), 200);
}
