/*
 * Checks how the player record turns balance text into two values, a 64-bit Coin and an unbounded
 * bigIntCoin, and how later arithmetic treats them. The two may disagree: text beyond 64 bits
 * leaves Coin at 0 while the big value keeps everything. The remaining tests cover the device id,
 * the login session's message counter and the argument order of the login log.
 */
#include "host/net/records/user_info.h"

#include "api/game_server.pb.h"
#include "engine/device/platform.h"
#include "host/net/records/login_session.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::UserInfo;

namespace {

struct Player : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    void SetUp() override { engine::Platform::Install(&platform); }
    void TearDown() override { engine::Platform::Install(nullptr); }
};

}  // namespace

// A balance beyond 64 bits used to read as 0 in both fields; the big one now keeps it.
TEST_F(Player, CoinTextKeepsItsWholeValueInTheBigInteger) {
    // Surrounding spaces are accepted, as in " -12 ", but empty text and trailing letters give 0
    // in both values. INT64_MAX is the largest text that still fills Coin.
    const struct {
        const char* text;
        std::int64_t coin;
        const char* big;
    } cases[] = {
        {"123456789012345678901234567890", 0, "123456789012345678901234567890"},
        {"9223372036854775807", INT64_MAX, "9223372036854775807"},
        {" -12 ", -12, "-12"},
        {"", 0, "0"},
        {"12abc", 0, "0"},
    };
    for (const auto& [text, coin, big] : cases) {
        api::UserInfo message;
        message.set_coins(text);
        auto user = UserInfo::Create();
        // The message has no such field set, so the update must leave this alone.
        user->SetSlotData("kept");
        user->Update(message);
        EXPECT_EQ(user->Coin, coin) << text;
        EXPECT_EQ(user->bigIntCoin.ToString(), big) << text;
        EXPECT_EQ(user->SlotData, "kept");
    }
}

TEST_F(Player, ReducingCoinsClampsEachValueByItself) {
    api::UserInfo message;
    message.set_coins("100000000000000000000");  // beyond 64 bits: Coin is 0
    auto user = UserInfo::Create();
    user->Update(message);
    user->ReduceCoin(5);
    EXPECT_EQ(user->Coin, 0);
    // The big value drops by 5 from 10^20, while Coin is already 0 and stays there instead of
    // going to -5.
    EXPECT_EQ(user->bigIntCoin.ToString(), "99999999999999999995");

    // Sets the big value as well: had it kept its 20 digits, taking 5 away would not bring its
    // sign to 0 below.
    user->SetCoin(3);
    user->ReduceCoin(5);
    EXPECT_EQ(user->Coin, 0);
    EXPECT_EQ(user->bigIntCoin.Sign(), 0);

    user->AddBigIntCoin("7");
    // Text that is no number throws nothing here; 7 less 9 then stops at 0 instead of reaching -2.
    user->AddBigIntCoin("abc");
    user->ReduceBigIntCoin("9");
    EXPECT_EQ(user->bigIntCoin.Sign(), 0);
    EXPECT_EQ(user->Coin, 0);

    user->SetMaterial(3);
    user->ReduceMaterial(5);
    EXPECT_EQ(user->Material, 0);
}

TEST_F(Player, TheDeviceIdIsStableAcrossRecords) {
    const auto a = UserInfo::Create();
    const auto b = UserInfo::Create();
    EXPECT_EQ(a->Udid, b->Udid);
    EXPECT_TRUE(a->Udid.ends_with(":OV"));
    EXPECT_EQ(a->Nick, "TestPlayer");
}

TEST_F(Player, LoginSessionCountsOffsetsAndKeepsAToken) {
    api::LoginResponse response;
    response.set_offset(7);
    auto login = host::LoginInfo::Create();
    login->Update(response);
    // The response set no token, and the record then answers "0".
    EXPECT_EQ(login->GetGameToken(), "0");
    // This getter changes state: it steps the offset and returns the new value, so 7 from the
    // server gives 8, then 9. Calling it just to look uses up a number.
    EXPECT_EQ(login->GetGameMsgOffset(), 8);
    EXPECT_EQ(login->GetGameMsgOffset(), 9);
    EXPECT_EQ(login->GetGamePlatForm(), api::Android);
}

TEST_F(Player, ALoginLogResultKeepsItsThreeTimesInOrder) {
    // Three different values, so that any two swapped arguments would show.
    const auto result = host::LoginLogResult::Create(11, 22, 33);
    EXPECT_EQ(std::tuple(result->Lt, result->Llt, result->Slt), std::tuple(11, 22, 33));
}
