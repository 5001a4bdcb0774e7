#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"
#include "engine/web/web_service.h"
#include "host/core/ui_utils.h"
#include "http_fixture.h"

#include <arpa/inet.h>
#include <google/protobuf/wrappers.pb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>

using host::HttpManager;
using host::HttpRequestState;
using testing_support::HttpFixture;

namespace {

using HttpManagerTest = HttpFixture;

std::string Enciphered(std::string_view plain) {
    return std::string(base::AsText(*HttpManager::Encrypt(base::ToBytes(plain))));
}

/// A loopback port whose listener never accepts and whose queue is full, so that a connection
/// attempt hangs in its handshake.
class FullBacklogPort {
public:
    FullBacklogPort() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 0) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("listener");
        port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // Non-blocking: it only starts connecting, which is all the filler needs.
            static_cast<void>(connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address));
            fillers.push_back(filler);
        }
        usleep(50'000);
    }
    ~FullBacklogPort() {
        for (int filler : fillers) close(filler);
        close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/login"; }

private:
    int listener = -1;
    int port = 0;
    std::vector<int> fillers;
};

/// A port that refuses connections: bound once, then closed.
std::string RefusingUrl() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0)
        throw std::runtime_error("no free port");
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/login";
}

TEST_F(HttpManagerTest, LoginCarriesTheProtobufHeadersAndItsReplyIsDeciphered) {
    clock.SetLocalOffset(std::chrono::hours(3));
    server.Put("login", {.body = Enciphered("welcome")});
    std::int64_t sentAt = 0;
    const auto sign =
        HttpManager::GetLoginSign(base::AsBytes(Enciphered("udid")), sentAt);  // as the send will
    EXPECT_EQ(sentAt, (1700000000 + 1000 + 3 * 3600) * 1000LL);                // the device's local time
    http.SendLoginRequest(server.Url("login"), Bytes("udid"), false, Success(), Failed());
    ASSERT_TRUE(Completed());

    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.body, Enciphered("udid"));
    EXPECT_EQ(seen.Header("content-type"), "application/x-protobuf;charset=UTF-8");
    EXPECT_EQ(seen.Header("accept"), "application/x-protobuf;charset=UTF-8");
    EXPECT_EQ(seen.Header("datalength"), std::to_string(seen.body.size()));
    EXPECT_EQ(seen.Header("accept-encoding"), "gzip, deflate, br");
    EXPECT_EQ(seen.Header("timestamp"), std::to_string(sentAt));
    EXPECT_EQ(seen.Header("sign"), sign);
    EXPECT_TRUE(std::regex_match(seen.Header("requestid"), std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(seen.Header("offset"), "(none)");

    const auto& outcome = outcomes.at(0);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.data, "welcome");
    EXPECT_EQ(outcome.requestId, seen.Header("requestid"));
}

TEST_F(HttpManagerTest, MessageAddsOffsetAndTokenAndSignsWithThem) {
    server.Put("spin", {.body = Enciphered("won")});
    http.SendMessageRequest(server.Url("spin"), 8, "token-1", Bytes("bet"), false, Success(), Failed());
    ASSERT_TRUE(Completed());
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.Header("offset"), "8");
    EXPECT_EQ(seen.Header("token"), "token-1");
    EXPECT_EQ(seen.Header("sign"), HttpManager::GetMessageSign(base::AsBytes(seen.body), 8, "token-1"));
    EXPECT_EQ(outcomes.at(0).data, "won");
}

// The protobuf senders encode the message first; the body is the cipher of that encoding.
TEST_F(HttpManagerTest, MessageSendersEncodeTheMessage) {
    google::protobuf::StringValue message;
    message.set_value("device-1");
    server.Put("login", {.body = Enciphered("ok")});
    server.Put("spin", {.body = Enciphered("ok")});
    http.SendJMLoginRequest(server.Url("login"), &message, false, Success(), Failed());
    http.SendJMMessageRequest(server.Url("spin"), 3, "t", &message, false, Success(), Failed());
    ASSERT_TRUE(Completed(2));
    for (const auto& seen : server.Requests()) EXPECT_EQ(seen.body, Enciphered(message.SerializeAsString()));

    http.SendJMLoginRequest(server.Url("login"), nullptr, false, Success(), Failed());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpManagerTest, JsonAndLogSendersSendAndPassOnBodiesAsTheyAre) {
    server.Put("json", {.body = R"({"ok":1})"});
    server.Put("log", {.body = "logged"});
    http.SendMessageRequest2(server.Url("json"), "token-1", Bytes(R"({"a":1})"), false, Success(), Failed());
    ASSERT_TRUE(Completed(1));
    http.SendJMLogRequest(server.Url("log"), "nonce-1", Bytes(R"({"event":"game_load"})"), false, Success(),
                          Failed());
    ASSERT_TRUE(Completed(2));

    const auto requests = server.Requests();
    const auto& json = requests.at(0);
    EXPECT_EQ(json.body, R"({"a":1})");
    EXPECT_EQ(json.Header("content-type"), "application/json;charset=UTF-8");
    EXPECT_EQ(json.Header("sign"), "(none)");
    EXPECT_EQ(json.Header("token"), "token-1");
    EXPECT_NE(json.Header("timestamp"), "(none)");
    EXPECT_EQ(outcomes.at(0).data, R"({"ok":1})");
    EXPECT_EQ(outcomes.at(0).requestId, json.Header("requestid"));

    const auto& log = requests.at(1);
    EXPECT_EQ(log.Header("content-type"), "application/json");
    EXPECT_EQ(log.Header("sign"), "NkRCN0U3NDJBQjI3OEE1ODUwQjBBRERFNDY4QjdDODA=");
    EXPECT_EQ(log.Header("nonce"), "nonce-1");
    EXPECT_EQ(log.Header("timestamp"), "(none)");
    EXPECT_EQ(log.Header("requestid"), "(none)");
    EXPECT_EQ(outcomes.at(1).data, "logged");
    EXPECT_FALSE(outcomes.at(1).requestId);
}

TEST_F(HttpManagerTest, EveryCompressionOfTheReplyIsDecoded) {
    const std::string plain(3000, 'x');
    for (const std::string encoding : {"gzip", "deflate", "br"}) {
        outcomes.clear();
        server.Put(encoding, {.body = Enciphered(plain), .encoding = encoding});
        http.SendLoginRequest(server.Url(encoding), Bytes("u"), false, Success(), Failed());
        ASSERT_TRUE(Completed()) << encoding;
        EXPECT_TRUE(outcomes[0].success) << encoding << " " << outcomes[0].code;
        EXPECT_EQ(outcomes[0].data, plain) << encoding;
    }
}

// A status other than 200 fails even when it reports success, and still hands over the body.
TEST_F(HttpManagerTest, AnyStatusButTwoHundredFailsWithTheDecipheredBody) {
    for (const int status : {201, 500}) {
        outcomes.clear();
        server.Put("login", {.status = status, .body = Enciphered("why")});
        http.SendLoginRequest(server.Url("login"), Bytes("u"), false, Success(), Failed());
        ASSERT_TRUE(Completed()) << status;
        EXPECT_FALSE(outcomes[0].success);
        EXPECT_EQ(outcomes[0].code, status);
        EXPECT_EQ(outcomes[0].data, "why");
    }
}

// A reply the cipher cannot read is still a success, with no body.
TEST_F(HttpManagerTest, ReplyThatIsNotBase64ArrivesWithoutABody) {
    server.Put("login", {.body = "<html>maintenance</html>"});
    http.SendLoginRequest(server.Url("login"), Bytes("u"), false, Success(), Failed());
    ASSERT_TRUE(Completed());
    EXPECT_TRUE(outcomes[0].success);
    EXPECT_FALSE(outcomes[0].data);
    EXPECT_EQ(errors.size(), 1u);
}

// Without an answer the code names the state: -10001 minus it, and the text repeats it.
TEST_F(HttpManagerTest, NoAnswerGivesTheCodeOfTheRequestState) {
    HttpManager::ConnectTimeoutSeconds = 0.3;
    HttpManager::TimeoutSeconds = 0.6;
    server.Put("held", {.body = "late", .hold = true});
    FullBacklogPort unanswered;
    const std::pair<std::string, int> cases[] = {
        {RefusingUrl(), 3}, {unanswered.Url(), 5}, {server.Url("held"), 6}};
    for (const auto& [url, state] : cases) {
        outcomes.clear();
        http.SendLoginRequest(url, Bytes("u"), false, Success(), Failed());
        ASSERT_TRUE(Completed()) << url;
        EXPECT_FALSE(outcomes[0].success);
        EXPECT_EQ(outcomes[0].code, -(10001 + state)) << url;
        EXPECT_NE(outcomes[0].data->find("URL: " + url + " RequestState: " + std::to_string(state) +
                                         ", Exception: "),
                  std::string::npos)
            << *outcomes[0].data;
        EXPECT_TRUE(outcomes[0].requestId);
    }
}

// One request waits for its answer, the other for its connection: both end as aborted.
TEST_F(HttpManagerTest, AbortAllEndsEveryRequestAsAborted) {
    server.Put("held", {.body = "late", .hold = true});
    FullBacklogPort unanswered;
    http.SendLoginRequest(server.Url("held"), Bytes("u"), false, Success(), Failed());
    http.SendMessageRequest2(unanswered.Url(), "t", Bytes("{}"), false, Success(), Failed());
    ASSERT_TRUE(FramesUntil([&] { return server.Requests().size() == 1; }));
    runtime.Web().AbortAll();
    ASSERT_TRUE(Completed(2));
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.code, -10005);
        EXPECT_NE(outcome.data->find("RequestState: 4, Exception: aborted"), std::string::npos)
            << *outcome.data;
    }
}

// The engine's request in each of the seven states, as the layer reports it.
TEST_F(HttpManagerTest, EngineRequestsMapOntoTheSevenStates) {
    server.Put("ok", {.body = "fine"});
    server.Put("held", {.body = "late", .hold = true});
    engine::WebRequest unsent(runtime.Web(), server.Url("ok"), engine::WebMethod::Post);
    EXPECT_EQ(host::StateOf(unsent), HttpRequestState::Initial);
    engine::WebRequest held(runtime.Web(), server.Url("held"), engine::WebMethod::Post);
    held.Send();
    EXPECT_EQ(host::StateOf(held), HttpRequestState::Processing);
    held.Abort();
    EXPECT_EQ(host::StateOf(held), HttpRequestState::Aborted);
    EXPECT_FALSE(host::ResponseOf(held));
    engine::WebRequest answered(runtime.Web(), server.Url("ok"), engine::WebMethod::Post);
    answered.Send();
    ASSERT_TRUE(FramesUntil([&] { return answered.IsDone(); }));
    EXPECT_EQ(host::StateOf(answered), HttpRequestState::Finished);
    EXPECT_EQ(host::ResponseOf(answered)->StatusCode, 200);
}

TEST_F(HttpManagerTest, GeneralRequestSendsFieldsAndHeadersInOrder) {
    server.Put("form", {.body = "taken"});
    std::shared_ptr<const host::HttpRequestInfo> request;
    std::shared_ptr<const host::HttpResponseInfo> response;
    bool flag = false;
    std::optional<std::string> requestId;
    bool called = false;
    const host::HttpPairs headers{{"X-First", "1"}, {"requestId", "abc"}, {"X-Last", "2"}};
    http.SendHttpRequest(server.Url("form"), engine::WebMethod::Post, false, headers,
                         {{"name", "Ann & Bo"}, {"level", "3"}}, std::nullopt,
                         [&](bool f, auto req, auto res, std::optional<std::string> id) {
                             called = true;
                             flag = f;
                             request = std::move(req);
                             response = std::move(res);
                             requestId = std::move(id);
                         });
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.fields.find("name")->second, "Ann & Bo");
    EXPECT_EQ(seen.fields.find("level")->second, "3");
    EXPECT_EQ(seen.Header("x-first"), "1");
    EXPECT_TRUE(flag);
    EXPECT_EQ(requestId, "abc");
    EXPECT_EQ(request->Headers, headers);
    EXPECT_EQ(request->State, HttpRequestState::Finished);
    EXPECT_EQ(response->StatusCode, 200);
    EXPECT_EQ(std::string(base::AsText(response->Data)), "taken");
}

// A header with a line break could smuggle in headers or a second request: it is never sent.
TEST_F(HttpManagerTest, RequestThatCannotBeBuiltIsLoggedAndNeverSent) {
    bool called = false;
    const auto watch = [&](bool, auto, auto, const std::optional<std::string>&) { called = true; };
    http.SendMessageRequest(server.Url("spin"), 1, "token\r\nX-Injected: 1", Bytes("b"), true, Success(),
                            Failed());
    http.SendMessageRequest2(server.Url("json"), "token\nX: 1", Bytes("{}"), false, Success(), Failed());
    http.SendHttpRequest(server.Url("x"), engine::WebMethod::Post, false, {{"X-A\r", "v"}}, {}, std::nullopt,
                         watch);
    http.SendHttpRequest("not a url", engine::WebMethod::Post, false, {}, {}, std::nullopt, watch);
    http.SendLoginRequest("/login", Bytes("u"), false, Success(), Failed());
    for (int i = 0; i < 10; ++i) runtime.Step();
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(host::UIUtils::GetInstance().WeakNetObject);  // the indicator was not shown either
}

TEST_F(HttpManagerTest, LoadingIndicatorShowsWhileTheRequestIsInFlight) {
    auto& ui = host::UIUtils::GetInstance();
    server.Put("held", {.body = Enciphered("late"), .hold = true});
    http.SendLoginRequest(server.Url("held"), Bytes("u"), true, Success(), Failed());
    ASSERT_TRUE(ui.WeakNetObject);
    EXPECT_TRUE(ui.WeakNetObject->ActiveSelf());
    server.Release();
    ASSERT_TRUE(Completed());
    EXPECT_FALSE(ui.WeakNetObject->ActiveSelf());

    ui.WeakNetObject->SetActive(true);
    http.SendLoginRequest(server.Url("held"), Bytes("u"), false, Success(), Failed());
    ASSERT_TRUE(Completed(2));
    EXPECT_TRUE(ui.WeakNetObject->ActiveSelf());  // untouched without the flag
}

TEST_F(HttpManagerTest, EmptyBodyIsSentAsNoBody) {
    server.Put("login", {.body = Enciphered("x")});
    http.SendLoginRequest(server.Url("login"), std::nullopt, false, Success(), Failed());
    ASSERT_TRUE(Completed());
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.Header("datalength"), "0");
}

// Back to back: each completion carries its own request's id, and the connection is kept.
TEST_F(HttpManagerTest, SequentialRequestsKeepTheirIdsAndOneConnection) {
    server.Put("login", {.body = Enciphered("x")});
    http.SendLoginRequest(server.Url("login"), Bytes("a"), false, Success(), Failed());
    ASSERT_TRUE(Completed(1));
    http.SendLoginRequest(server.Url("login"), Bytes("b"), false, Success(), Failed());
    ASSERT_TRUE(Completed(2));
    const auto requests = server.Requests();
    EXPECT_NE(requests[0].Header("requestid"), requests[1].Header("requestid"));
    EXPECT_EQ(outcomes[0].requestId, requests[0].Header("requestid"));
    EXPECT_EQ(outcomes[1].requestId, requests[1].Header("requestid"));
    EXPECT_EQ(requests[0].remotePort, requests[1].remotePort);
}

}  // namespace
