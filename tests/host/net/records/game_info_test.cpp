/*
 * Feeds protobuf messages into the game records and checks what an update does to data already
 * there. The records differ on purpose: known games are replaced by id, nested features are
 * updated in place, and shop lists are rebuilt. Code that holds on to a record across an update
 * depends on which of these applies.
 */
#include "host/net/records/game_info.h"

#include "api/features.pb.h"
#include "api/game_config.pb.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

// Gives ids 1 and 2, with only the first one named, so two calls with different names differ in
// just that entry.
api::CommonConfig TwoGames(const char* firstName) {
    api::CommonConfig config;
    auto* a = config.add_gameconfigs();
    a->set_gameid(1);
    a->set_game(firstName);
    config.add_gameconfigs()->set_gameid(2);
    return config;
}

}  // namespace

// A second configuration used to list every game twice, and lookups found the stale entry.
TEST(GameInfoRecord, ASecondCommonConfigurationReplacesKnownGames) {
    auto game = GameInfo::Create();
    game->UpdateCommon(TwoGames("old"));
    auto config = TwoGames("new");
    config.add_gameconfigs()->set_gameid(3);
    game->UpdateCommon(config);
    const auto& slots = game->Common->SlotConfigList;
    // Ids 1 and 2 are replaced and 3 is added, giving three entries; plain appending would give
    // five. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->SlotName, "new");
    EXPECT_EQ(slots[2]->SlotId, 3);
}

TEST(GameInfoRecord, NestedRecordsFollowTheirOwnRules) {
    auto features = FeaturesData::Create();
    const auto blast = features->Blast;
    blast->Energy = 4;

    api::FeaturesData message;
    message.mutable_blast()->set_energy(5);
    message.mutable_blast()->set_stage(2);
    message.mutable_battlepass()->set_level(3);
    // Set by hand so that the update has something to reset: the message carries a battle pass but
    // no mission.
    features->BattlePass->NormalMission->TaskId = 9;
    features->Update(message);
    EXPECT_EQ(features->Blast, blast);  // updated in place
    EXPECT_EQ(blast->Energy, 4);        // the scripts count energy themselves
    EXPECT_EQ(blast->Stage, 2);
    EXPECT_EQ(features->BattlePass->NormalMission->TaskId, 0);  // absent mission: defaults

    api::FeaturesData noBlast;
    // Makes an empty battle pass present while the blast part stays absent; an absent blast leaves
    // the old stage of 2 alone.
    noBlast.mutable_battlepass();
    features->Update(noBlast);
    EXPECT_EQ(features->Blast->Stage, 2);
}

TEST(GameInfoRecord, ItemsAndListsAreNewRecordsAndArraysAreCopies) {
    api::Item bare;
    EXPECT_EQ(Item::Create(bare)->ItemInfo, nullptr);
    bare.mutable_iteminfo()->set_name("boost");
    EXPECT_EQ(Item::Create(bare)->ItemInfo->Name, "boost");

    api::MissionTaskConfig mission;
    mission.add_params(1);
    auto record = MissionTaskConfig::Create();
    record->Update(mission);
    // Changes the message after the update; the record still reads 1.
    mission.set_params(0, 2);
    EXPECT_EQ(record->Params, std::vector<std::int64_t>{1});

    api::ShopConfig shop;
    shop.add_coins()->set_id(1);
    auto config = ShopConfig::Create();
    config->Update(shop);
    const auto held = config->Coins[0];
    config->Update(shop);
    ASSERT_EQ(config->Coins.size(), 1u);
    // The list is refilled, not extended, and with new records, so an entry held from before the
    // update is no longer the one in the list.
    EXPECT_NE(config->Coins[0], held);
}
