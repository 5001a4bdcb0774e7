#include "engine/web/transfer_outcome.h"
#include "engine/web/web_url.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

using engine::WebResult;
using engine::WebTimeout;
using engine::detail::JudgeTransfer;

namespace {

// The transport gives one code for both time-outs; the pre-transfer time tells them apart.
TEST(JudgeTransfer, SortsTransportCodesIntoResults) {
    const struct {
        CURLcode code;
        long status;
        std::int64_t pretransferMicros;
        WebResult result;
        WebTimeout timedOut;
    } cases[] = {
        {CURLE_OK, 200, 100, WebResult::Success, WebTimeout::None},
        {CURLE_OK, 0, 0, WebResult::Success, WebTimeout::None},  // file URLs have no status
        {CURLE_OK, 399, 100, WebResult::Success, WebTimeout::None},
        {CURLE_OK, 400, 100, WebResult::ProtocolError, WebTimeout::None},
        {CURLE_OK, 503, 100, WebResult::ProtocolError, WebTimeout::None},
        {CURLE_OPERATION_TIMEDOUT, 0, 0, WebResult::ConnectionError, WebTimeout::Connect},
        {CURLE_OPERATION_TIMEDOUT, 0, 1500, WebResult::ConnectionError, WebTimeout::Total},
        {CURLE_OPERATION_TIMEDOUT, 200, 1500, WebResult::ConnectionError, WebTimeout::Total},
        {CURLE_COULDNT_CONNECT, 0, 0, WebResult::ConnectionError, WebTimeout::None},
        {CURLE_PEER_FAILED_VERIFICATION, 0, 0, WebResult::ConnectionError, WebTimeout::None},
        {CURLE_FILE_COULDNT_READ_FILE, 0, 0, WebResult::ConnectionError, WebTimeout::None},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, 0, WebResult::ConnectionError, WebTimeout::None},
        {CURLE_UNSUPPORTED_PROTOCOL, 302, 100, WebResult::ProtocolError, WebTimeout::None},
        {CURLE_TOO_MANY_REDIRECTS, 301, 100, WebResult::ProtocolError, WebTimeout::None},
        {CURLE_BAD_CONTENT_ENCODING, 200, 100, WebResult::DataProcessingError, WebTimeout::None},
    };
    for (const auto& c : cases) {
        const auto verdict = JudgeTransfer({c.code, c.status, c.pretransferMicros, ""});
        EXPECT_EQ(verdict.result, c.result) << c.code << " " << c.status;
        EXPECT_EQ(verdict.timedOut, c.timedOut) << c.code << " " << c.status;
        EXPECT_EQ(verdict.error.empty(), c.result == WebResult::Success) << c.code << " " << c.status;
    }
}

TEST(ToRequestUrl, EncodesPlainPathsAndLeavesUrlsAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/a b#1.bin", "file:///data/a%20b%231.bin"},
        {"/x/100%?.bin", "file:///x/100%25%3F.bin"},
        {"/x/caf\xC3\xA9", "file:///x/caf%C3%A9"},
        {"/keep-._~/AZaz09", "file:///keep-._~/AZaz09"},
        {"http://h/a b", "http://h/a b"},
        {"file:///already%20done", "file:///already%20done"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(engine::ToRequestUrl(input), expected) << input;
}

// The HTTP layer refuses before sending what the transport could only fail on later.
TEST(IsAbsoluteUrl, AcceptsWhatTheTransportWouldFetch) {
    const std::pair<std::string, bool> cases[] = {
        {"http://127.0.0.1:8001/login", true},
        {"https://game.example/api?x=1", true},
        {"game.example/login", false},
        {"/login", false},
        {"http://", false},
        {"", false},
        {"http://h/a\r\nX: y", false},
        {std::string("http://h/\0x", 10), false},
    };
    for (const auto& [text, absolute] : cases) EXPECT_EQ(engine::IsAbsoluteUrl(text), absolute) << text;
}

}  // namespace
