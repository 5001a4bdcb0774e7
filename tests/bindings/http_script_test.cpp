#include "base/bytes.h"
#include "base/log.h"
#include "engine/web/web_service.h"
#include "host/net/http/http_manager.h"
#include "host/net/test_game_server.h"
#include "script_fixture.h"

#include <chrono>
#include <thread>

namespace {

struct ServedGame {
    testing_support::TestGameServer server;
};

struct HttpScripts : ServedGame, testing_support::ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        host::HttpManager::SetSettings({.payloadKey = "w7Rk#pB2m&Yt9cE!",
                                        .loginKeyBytes = base::FromHex("0a1b2c3d"),
                                        .logKeyBytes = base::FromHex("00112233445566778899aabb"),
                                        .messageAddend = 7919});
    }
    template <class Done>
    bool FramesUntil(Done done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return done();
    }
    std::string Global(const char* name) { return Run(std::string("return tostring(") + name + ")"); }
};

std::string Enciphered(std::string_view plain) {
    return std::string(base::AsText(*host::HttpManager::Encrypt(base::ToBytes(plain))));
}

TEST_F(HttpScripts, ScriptsSendAndGetTheReplyAsAString) {
    server.Put("login", {.body = Enciphered(std::string("\0coins", 6))});
    server.Put("json", {.status = 201, .body = R"({"ok":1})"});
    Run(R"(
        local http = Host.HttpManager.Instance
        http:SendLoginRequest(")" +
        server.Url("login") + R"(", "udid", false,
            function(code, data, id) login = code .. "|" .. #data .. "|" .. data:sub(2) .. "|" .. #id end, nil)
        http:SendMessageRequest2(")" +
        server.Url("json") + R"(", "token-1", "{}", false, nil,
            function(code, data, id) json = code .. "|" .. data end)
        stamp = math.type(Host.HttpManager.GetTimeStamp()))");
    ASSERT_TRUE(FramesUntil([&] { return Global("json") != "nil" && Global("login") != "nil"; }));
    EXPECT_EQ(Global("login"), "200|6|coins|32");
    EXPECT_EQ(Global("json"), R"(201|{"ok":1})");
    EXPECT_EQ(Global("stamp"), "integer");
}

TEST_F(HttpScripts, GeneralRequestGivesTheRequestAndResponse) {
    server.Put("form", {.body = "taken"});
    Run(R"(
        Host.HttpManager.Instance:SendHttpRequest(")" +
        server.Url("form") + R"(", Host.HttpMethod.Post, false,
            {requestId = "r-1"}, {name = "Ann"}, nil, function(flag, request, response, id)
                seen = tostring(flag) .. "|" .. request.State .. "|" .. response.StatusCode .. "|" ..
                       response.Data .. "|" .. id .. "|" .. request:GetFirstHeaderValue("requestId")
            end))");
    ASSERT_TRUE(FramesUntil([&] { return Global("seen") != "nil"; }));
    EXPECT_EQ(Global("seen"), "true|2|200|taken|r-1|r-1");
    EXPECT_EQ(server.Requests().at(0).fields.find("name")->second, "Ann");
}

// A restart drops the environment while a request is out: its completion then does nothing.
TEST_F(HttpScripts, ReplyAfterTheEnvironmentIsGoneDoesNothing) {
    server.Put("held", {.body = Enciphered("late"), .hold = true});
    Run(R"(
        Host.HttpManager.Instance:SendLoginRequest(")" +
        server.Url("held") + R"(", "u", false,
            function() error("must not run") end, function() error("must not run") end))");
    ASSERT_TRUE(FramesUntil([&] { return server.Requests().size() == 1; }));
    env.reset();
    std::vector<std::string> errors;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return runtime.Web().InFlightCount() == 0; }));
    Frame();
    base::log::RemoveSink(sink);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
