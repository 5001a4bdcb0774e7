// The cipher and the signatures against values the game server computed, not only against our
// own code.
#include "base/log.h"
#include "engine/app/runtime.h"
#include "http_fixture.h"

#include <gtest/gtest.h>

using host::HttpManager;
using testing_support::TestHttpSettings;

namespace {

constexpr std::string_view Body = "fTw2DlUZIVdAF2M7b3NEC3EGfFsNSHE=";

struct Signatures : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    std::vector<std::string> errors;
    int sink = 0;

    void SetUp() override {
        HttpManager::SetSettings(TestHttpSettings());
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { base::log::RemoveSink(sink); }

    /// Puts the device's local wall clock at this many milliseconds since 1970, `offset` from UTC.
    void SetLocalMillis(double millis, std::chrono::minutes offset = {}) {
        clock.SetLocalOffset(offset);
        const auto local = std::chrono::duration<double, std::milli>(millis);
        clock.SetNow(std::chrono::system_clock::time_point(
                         std::chrono::duration_cast<std::chrono::system_clock::duration>(local)) -
                     offset);
    }
};

std::string Text(const std::optional<base::Bytes>& bytes) {
    return bytes ? std::string(base::AsText(*bytes)) : "(none)";
}

TEST_F(Signatures, PayloadCipherMatchesTheServer) {
    const auto plain = base::FromHex("0a0b6465766963652d313a4f5610012a06312e302e3833");
    const auto caller = plain;  // NOLINT(performance-unnecessary-copy-initialization): the caller's own copy
    EXPECT_EQ(Text(HttpManager::Encrypt(caller)), Body);
    EXPECT_EQ(caller, plain);  // the caller's bytes are left alone
    EXPECT_EQ(HttpManager::Decrypt(200, base::ToBytes(Body)), plain);
    // The padding may be lost in transit.
    EXPECT_EQ(HttpManager::Decrypt(200, base::ToBytes(Body.substr(0, Body.size() - 1))), plain);
    EXPECT_EQ(Text(HttpManager::Encrypt(base::Bytes{})), "");
    EXPECT_FALSE(HttpManager::Encrypt(std::nullopt));
    EXPECT_TRUE(errors.empty());
}

// An error page or a cut reply gives nothing and one error line, never a crash.
TEST_F(Signatures, ReplyThatIsNotBase64GivesNothing) {
    const std::string bad[] = {"fTw2D", "<html>502 Bad Gateway</html>", "fTw2\r\nDlUZ",
                               std::string("\xff\x00\x01", 3)};
    for (const auto& reply : bad) {
        errors.clear();
        EXPECT_FALSE(HttpManager::Decrypt(502, base::ToBytes(reply))) << reply;
        ASSERT_EQ(errors.size(), 1u) << reply;
        EXPECT_TRUE(errors[0].starts_with("StatusCode: 502\nData: ")) << errors[0];
    }
    errors.clear();
    EXPECT_FALSE(HttpManager::Decrypt(200, base::Bytes{}));
    EXPECT_FALSE(HttpManager::Decrypt(200, std::nullopt));
}

TEST_F(Signatures, LoginSignatureBindsTheLocalTime) {
    SetLocalMillis(1700000000123, std::chrono::hours(2));
    std::int64_t time = 0;
    EXPECT_EQ(HttpManager::GetLoginSign(base::AsBytes(Body), time), "1M2vnhl0e/j7uzA4eC5niw==");
    EXPECT_EQ(time, 1700000000123);  // local, not UTC
    SetLocalMillis(1700000000124);
    EXPECT_NE(HttpManager::GetLoginSign(base::AsBytes(Body), time), "1M2vnhl0e/j7uzA4eC5niw==");
}

TEST_F(Signatures, TimeStampRoundsHalvesToEven) {
    const std::pair<double, std::int64_t> cases[] = {
        {1700000000123.5, 1700000000124}, {1700000000124.5, 1700000000124}, {1700000000124.6, 1700000000125}};
    for (const auto& [millis, expected] : cases) {
        SetLocalMillis(millis);
        EXPECT_EQ(HttpManager::GetTimeStamp(), expected) << std::fixed << millis;
    }
}

// The offset plus the addend wraps at 64 bits as the server's sum does.
TEST_F(Signatures, MessageSignatureMatchesTheServer) {
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {8, "fiHuG0rPb87rXV8eTHL3jQ=="},
        {-3, "qLq96YMwiMcBOi5PqK1lsw=="},
        {9223372036854775807, "i1g4ky++15wMsH3i2UI2ag=="},
    };
    for (const auto& [offset, sign] : cases)
        EXPECT_EQ(HttpManager::GetMessageSign(base::AsBytes(Body), offset, "token-1"), sign) << offset;
}

TEST_F(Signatures, LogSignatureMatchesTheServerAndBindsTheNonce) {
    EXPECT_EQ(base::AsText(HttpManager::GetMD5UpperBase64(base::AsBytes("abc"))),
              "OTAwMTUwOTgzQ0QyNEZCMEQ2OTYzRjdEMjhFMTdGNzI=");
    const auto body = base::AsBytes(R"({"event":"game_load"})");
    EXPECT_EQ(HttpManager::GetLogSign(body, "nonce-1"), "NkRCN0U3NDJBQjI3OEE1ODUwQjBBRERFNDY4QjdDODA=");
    EXPECT_NE(HttpManager::GetLogSign(body, "nonce-2"), HttpManager::GetLogSign(body, "nonce-1"));
}

TEST(HttpSettings, ValuesOutOfTheirFormAreRefused) {
    const auto good = TestHttpSettings();
    auto shortKey = good, wideKey = good, login = good, log = good;
    shortKey.payloadKey = "short";
    wideKey.payloadKey = "w7Rk#pB2m&Yt9c\xC3\xA9";
    login.loginKeyBytes = base::FromHex("0a1b2c");
    log.logKeyBytes = base::FromHex("0011");
    for (const auto& bad : {shortKey, wideKey, login, log})
        EXPECT_THROW(HttpManager::SetSettings(bad), base::ArgumentError);
}

// Until the deployment hands its keys over, nothing is enciphered with an empty key.
TEST(HttpSettings, NoKeyMeansNoCipher) {
    std::vector<std::string> errors;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(HttpManager::Encrypt(base::ToBytes("body")));
    std::int64_t time = 0;
    EXPECT_FALSE(HttpManager::GetLoginSign(base::AsBytes("body"), time));
    EXPECT_THROW(HttpManager::GetLogSign(base::AsBytes("{}"), "n"), base::Error);
    base::log::RemoveSink(sink);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
