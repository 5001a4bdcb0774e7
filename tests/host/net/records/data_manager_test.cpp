/*
 * Exercises the static data store against a platform whose data folder is a temporary one. The
 * store's own buffer, the values shared with DataUtils and the current player are all reached
 * through static calls, so the tests check which of them a write lands in and what a delete
 * clears. The fixture must install its platform before the first of these calls.
 */
#include "host/net/records/data_manager.h"

#include "api/game_config.pb.h"
#include "api/game_server.pb.h"
#include "base/error.h"
#include "engine/device/platform.h"
#include "host/foundation/data_utils.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::DataManager;
using host::DataUtils;

namespace {

struct LegacyStore : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    void SetUp() override { engine::Platform::Install(&platform); }
    void TearDown() override { engine::Platform::Install(nullptr); }
};

}  // namespace

TEST_F(LegacyStore, KeepsItsOwnBufferOverTheSharedPreferences) {
    DataUtils::SaveInt("shared", 4);
    EXPECT_EQ(DataManager::ReadInt("shared"), 4);
    DataUtils::SetInt("buffered", 1);
    // A value set through DataUtils does not show up in this store's buffer, although a saved one
    // is readable from both sides.
    EXPECT_FALSE(DataManager::HasBufferData("buffered"));

    DataManager::SetBool("flag", true);
    EXPECT_TRUE(DataManager::GetBool("flag"));
    EXPECT_THROW(DataManager::GetInt("flag"), base::TypeError);

    // Needs more than 32 bits, so a narrowing on the way in or out would show.
    DataManager::SaveLong("long", 12345678901);
    EXPECT_EQ(DataManager::ReadLong("long"), 12345678901);
    DataManager::SaveString("long", "many");
    // Text that is no number throws, while a missing key reads as 0.
    EXPECT_THROW(DataManager::ReadLong("long"), base::FormatError);
    EXPECT_EQ(DataManager::ReadLong("absent"), 0);
}

TEST_F(LegacyStore, HoldsOnePlayerUntilTheGameDataIsDeleted) {
    const auto user = DataManager::GetUserInfo();
    EXPECT_EQ(DataManager::GetUserInfo(), user);

    api::ActionResponse response;
    response.mutable_user()->set_coins("42");
    DataManager::UpdateUserData(response);
    // The record fetched before the update shows the new balance, so the player is updated in
    // place.
    EXPECT_EQ(user->Coin, 42);

    DataManager::SaveObject("player", *user);
    EXPECT_EQ(DataManager::ReadObject<host::UserInfo>("player")->bigIntCoin.ToString(), "42");

    // Written through DataUtils, to show that the delete reaches the shared values too.
    DataUtils::SaveInt("other", 1);
    DataManager::DeleteGameData();
    EXPECT_NE(DataManager::GetUserInfo(), user);
    EXPECT_FALSE(DataUtils::HasData("other"));
}

TEST_F(LegacyStore, NamesTheFirstSlotWithAnId) {
    api::CommonConfig config;
    for (const auto& [id, name] : {std::pair{5, "first"}, std::pair{6, "other"}}) {
        auto* game = config.add_gameconfigs();
        game->set_gameid(id);
        game->set_game(name);
    }
    DataManager::GetGameInfo()->UpdateCommon(config);
    EXPECT_EQ(DataManager::GetSlotName(5), "first");
    EXPECT_EQ(DataManager::GetSlotName(7), std::nullopt);
}
