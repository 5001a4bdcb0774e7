#include "host/net/token_tool.h"

#include "base/error.h"
#include "host/foundation/aes_tool.h"

#include <gtest/gtest.h>

#include <set>

using host::TokenKey;
using host::TokenTool;

namespace {

struct TokenTest : ::testing::Test {
    void SetUp() override {
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    }
};

}  // namespace

// Guards against a pool moving on without a refresh, or never coming back round.
TEST_F(TokenTest, PoolKeepsItsTokenUntilRefreshedAndWrapsAfterAHundred) {
    TokenTool::RegisterToken(TokenKey::GameLoad);
    const auto first = TokenTool::GetToken(TokenKey::GameLoad);
    EXPECT_EQ(TokenTool::GetToken(TokenKey::GameLoad), first);
    std::set<std::string> seen;
    for (int i = 1; i < TokenTool::PoolSize; ++i) seen.insert(TokenTool::RefreshToken(TokenKey::GameLoad));
    EXPECT_FALSE(seen.count(first));
    EXPECT_GT(seen.size(), 90u);                                    // random tokens, barely ever equal
    EXPECT_EQ(TokenTool::RefreshToken(TokenKey::GameLoad), first);  // the 100th refresh
    // Tokens are AES texts of the random draw.
    EXPECT_FALSE(host::AESTool::AESDecryptToString(first).empty());
}

// Guards against a late registration replacing a pool in use, and a first refresh skipping a token.
TEST_F(TokenTest, UnregisteredNamesMakeTheirPoolOnFirstUse) {
    const auto token = TokenTool::GetToken("Fresh");
    TokenTool::RegisterToken("Fresh");
    EXPECT_EQ(TokenTool::GetToken("Fresh"), token);
    const auto refreshed = TokenTool::RefreshToken(TokenKey::Payment);
    EXPECT_EQ(TokenTool::GetToken(TokenKey::Payment), refreshed);
    TokenTool::RefreshToken(TokenKey::Payment);
    EXPECT_NE(TokenTool::GetToken(TokenKey::Payment), refreshed);
    TokenTool::InitToken({"A", "B"});
    EXPECT_NE(TokenTool::GetToken("A"), TokenTool::GetToken("B"));
    EXPECT_EQ(TokenTool::GetToken(), TokenTool::GetToken(TokenKey::Normal));
}

// Guards against request ids of another length or alphabet, or repeated ids.
TEST(RequestId, Is32LowerHexDigitsAndNew) {
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const auto id = TokenTool::Get32BitToken();
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

// Guards against making tokens with no key: the failure must reach the caller.
TEST(TokenToolWithoutKey, RegisteringFails) {
    host::AESTool::SetSettings("", "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    EXPECT_THROW(TokenTool::RegisterToken("NoKey"), base::ArgumentError);
    host::AESTool::SetSettings("SamplePasswordAbc", "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    EXPECT_FALSE(TokenTool::GetToken("NoKey").empty());  // no half-made pool was left behind
}
