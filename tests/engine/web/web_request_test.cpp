#include "engine/web/web_request.h"
#include "base/error.h"
#include "engine/web/loopback_server.h"
#include "engine/web/web_test_pump.h"

#include <gtest/gtest.h>

using engine::WebMethod;
using engine::WebRequest;
using engine::WebResult;
using testing_support::PumpUntilDelivered;

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    // Declared first so that it outlives the service's connections.
    testing_support::LoopbackServer server;
    engine::WebService service;

    void SendAndWait(WebRequest& request) {
        request.Send();
        ASSERT_TRUE(PumpUntilDelivered(service)) << request.Url();
        ASSERT_TRUE(request.IsDone());
    }
};

TEST_F(WebRequestTest, GetDeliversBodyStatusHeadersAndCallbackOnce) {
    WebRequest request(service, server.Url("/hello"));
    int calls = 0;
    request.SetCompletion([&] {
        ++calls;
        EXPECT_TRUE(request.IsDone());  // results are set before the callback runs
    });
    SendAndWait(request);
    EXPECT_EQ(request.Result(), WebResult::Success);
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), "hello world");
    EXPECT_EQ(request.ResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request.DownloadedBytes(), 11u);
    EXPECT_EQ(request.DownloadProgress(), 1.0f);
    service.Pump();
    EXPECT_EQ(calls, 1);
}

// Each method must reach the server as itself, with no body smuggled onto GET or DELETE.
TEST_F(WebRequestTest, EveryMethodReachesTheServerAsItself) {
    const struct {
        WebMethod method;
        const char* name;
        const char* reply;
    } cases[] = {{WebMethod::Get, "GET", "echo GET"},
                 {WebMethod::Post, "POST", "echo POST"},
                 {WebMethod::Put, "PUT", "echo PUT"},
                 {WebMethod::Head, "HEAD", ""},
                 {WebMethod::Delete, "DELETE", "echo DELETE"}};
    for (const auto& c : cases) {
        WebRequest request(service, server.Url("/echo"), c.method);
        SendAndWait(request);
        EXPECT_EQ(request.Result(), WebResult::Success) << c.name << ": " << request.Error();
        EXPECT_EQ(server.LastRequest().method, c.name);
        EXPECT_EQ(request.Text(), c.reply) << c.name;
    }
}

TEST_F(WebRequestTest, RawBodyAndHeadersReachTheServer) {
    WebRequest request(service, server.Url("/echo"), WebMethod::Post);
    const std::string body("binary\0body\r\nwith breaks", 24);
    request.SetBody(base::AsBytes(body), "application/x-test");
    request.SetHeader("X-Token", "abc 123");
    SendAndWait(request);
    ASSERT_EQ(request.Result(), WebResult::Success) << request.Error();
    const auto seen = server.LastRequest();
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.headers.find("content-type")->second, "application/x-test");
    EXPECT_EQ(seen.headers.find("x-token")->second, "abc 123");
    EXPECT_EQ(seen.headers.count("expect"), 0u);
}

// Form values with reserved characters must arrive exactly, not split at '&' or '='.
TEST_F(WebRequestTest, FormFieldsArriveDecoded) {
    WebRequest request(service, server.Url("/echo"), WebMethod::Post);
    request.AddField("name", "Zoë & co=1+2");
    request.AddField("empty", "");
    SendAndWait(request);
    ASSERT_EQ(request.Result(), WebResult::Success) << request.Error();
    const auto seen = server.LastRequest();
    EXPECT_EQ(seen.headers.find("content-type")->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.params.find("name")->second, "Zoë & co=1+2");
    EXPECT_EQ(seen.params.find("empty")->second, "");
}

TEST_F(WebRequestTest, MultipartFormCarriesFieldsAndFiles) {
    WebRequest request(service, server.Url("/echo"), WebMethod::Post);
    request.AddField("title", "a b");
    request.AddFile("avatar", base::AsBytes(std::string("\x89PNG\0", 5)), "me.png", "image/png");
    SendAndWait(request);
    ASSERT_EQ(request.Result(), WebResult::Success) << request.Error();
    const auto seen = server.LastRequest();
    EXPECT_EQ(seen.fileParts.at("title"), "||a b");
    EXPECT_EQ(seen.fileParts.at("avatar"), std::string("me.png|image/png|\x89PNG\0", 22));
}

// A header holding a line break would let a caller inject headers or a second request.
TEST_F(WebRequestTest, HeaderThatCouldSmuggleMoreIsRefused) {
    const std::pair<std::string, std::string> bad[] = {{"X-A", "one\r\nX-Injected: yes"},
                                                       {"X-A", "one\ntwo"},
                                                       {"X-A", "one\rtwo"},
                                                       {"X-A\r\nX-B", "v"},
                                                       {"", "v"},
                                                       {"X A", "v"},
                                                       {"X-A:", "v"},
                                                       {"X-A", std::string("a\0b", 3)}};
    for (const auto& [name, value] : bad) {
        WebRequest request(service, server.Url("/echo"));
        EXPECT_THROW(request.SetHeader(name, value), base::ArgumentError) << name << ": " << value;
    }
}

TEST_F(WebRequestTest, RequestThatCannotBeBuiltIsRefusedAtSend) {
    WebRequest get(service, server.Url("/echo"));
    get.SetBody(base::AsBytes("x"));
    EXPECT_THROW(get.Send(), base::ArgumentError);
    EXPECT_FALSE(get.IsSent());

    WebRequest both(service, server.Url("/echo"), WebMethod::Post);
    both.SetBody(base::AsBytes("x"));
    both.AddField("a", "b");
    EXPECT_THROW(both.Send(), base::ArgumentError);

    WebRequest sent(service, server.Url("/hello"));
    sent.Send();
    EXPECT_THROW(sent.Send(), base::Error);
    EXPECT_THROW(sent.SetHeader("X-Late", "v"), base::Error);
}

TEST_F(WebRequestTest, NotFoundIsProtocolErrorKeepingStatusAndBody) {
    WebRequest request(service, server.Url("/status/404"));
    SendAndWait(request);
    EXPECT_EQ(request.Result(), WebResult::ProtocolError);
    EXPECT_EQ(request.ResponseCode(), 404);
    EXPECT_EQ(request.Error(), "HTTP 404");
    EXPECT_EQ(request.Text(), "missing");
}

TEST_F(WebRequestTest, GzipReplyIsDecoded) {
    WebRequest request(service, server.Url("/gzip"));
    SendAndWait(request);
    ASSERT_EQ(request.Result(), WebResult::Success) << request.Error();
    EXPECT_EQ(request.Text(), testing_support::LoopbackServer::GzipPlainText());
    const auto seen = server.LastRequest();
    const auto accepted = seen.headers.find("accept-encoding");
    ASSERT_NE(accepted, seen.headers.end());
    EXPECT_NE(accepted->second.find("gzip"), std::string::npos) << accepted->second;
}

TEST_F(WebRequestTest, RedirectWithinHttpIsFollowedAndReportsTheFinalResponse) {
    WebRequest request(service, server.Url("/redirect"));
    SendAndWait(request);
    ASSERT_EQ(request.Result(), WebResult::Success) << request.Error();
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), "hello world");
    EXPECT_EQ(request.ResponseHeader("X-Reply"), "yes");  // headers of the redirect are dropped
    EXPECT_FALSE(request.ResponseHeader("Location"));
}

// Keep-alive: a second request to the same server must not open a new connection.
TEST_F(WebRequestTest, SequentialRequestsReuseTheConnection) {
    int ports[2] = {};
    for (int& port : ports) {
        WebRequest request(service, server.Url("/echo"));
        SendAndWait(request);
        port = server.LastRequest().remotePort;
    }
    EXPECT_GT(ports[0], 0);
    EXPECT_EQ(ports[0], ports[1]);
}

}  // namespace
