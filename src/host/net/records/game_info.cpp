/*
 * Copies the server's game, common and feature messages into the game configuration record.
 * GameInfo::UpdateAll is the widest entry point and splits the work over three methods that each
 * write their own members. Below them every record copies its plain values and hands nested parts
 * to UpdateNested. Lists are assigned anew from the message, except the slot list, which is merged
 * by slot id and so keeps slots that a later message omits.
 */
#include "host/net/records/game_info.h"

#include "api/features.pb.h"
#include "api/game_config.pb.h"
#include "host/net/records/record_update.h"

#include <algorithm>

namespace host {

using records::NewList;
using records::UpdateNested;

// Takes the message directly and has no separate update step, so changed slot data means a new
// object. The id is read from gameid and the name from game.
std::shared_ptr<SlotConfig> SlotConfig::Create(const api::GameConfig& m) {
    auto slot = std::make_shared<SlotConfig>();
    slot->SlotId = m.gameid();
    slot->LevelUnlock = m.levelunlock();
    slot->Jackpot = m.jackpot();
    slot->SlotName = m.game();
    slot->Icon = m.icon();
    slot->Order = m.order();
    slot->UnlockIcon = m.unlockicon();
    slot->Type = m.type();
    slot->GroupId = m.groupid();
    slot->Maintain = m.maintain();
    return slot;
}

std::shared_ptr<ShopCoinsConfig> ShopCoinsConfig::Create() {
    return std::make_shared<ShopCoinsConfig>();
}

void ShopCoinsConfig::Update(const api::ShopCoinsConfig& m) {
    Id = m.id();
    KeyId = m.keyid();
    Key = m.key();
    OriginalCoins = m.originalcoins();
    Coins = m.coins();
    // The discounts are stored side by side as sent; none is applied to Price or Coins here.
    Discount = m.discount();
    Price = m.price();
    UpdateNested(Tag, m.has_tag(), m.tag());
    DisplayList = NewList<Item>(m.displaylist());
    BaseCoins = m.basecoins();
    CouponDiscount = m.coupondiscount();
    TicketDiscount = m.ticketdiscount();
    ArenaDiscount = m.arenadiscount();
    ShopCardDiscount = m.shopcarddiscount();
}

std::shared_ptr<ShopConfig> ShopConfig::Create() {
    return std::make_shared<ShopConfig>();
}

void ShopConfig::Update(const api::ShopConfig& m) {
    // Rebuilt from the message, so a pack missing from it disappears from the shop.
    Coins = NewList<ShopCoinsConfig>(m.coins());
    ShopFirstBuyed = m.shopfirstbuyed();
}

std::shared_ptr<CommonConfig> CommonConfig::Create() {
    return std::make_shared<CommonConfig>();
}

// Merges by id: with slots 1 and 2 known, a message with 2 and 3 leaves 1 as it was, puts a new
// object in the place of 2 and appends 3. An id repeated within one message ends with its last
// entry, and an empty list changes nothing.
void CommonConfig::Update(const api::CommonConfig& m) {
    for (const auto& game : m.gameconfigs()) {
        auto slot = SlotConfig::Create(game);
        const auto known = std::find_if(SlotConfigList.begin(), SlotConfigList.end(), [&](const auto& entry) {
            // The null test guards the dereference, since the list may hold empty pointers.
            return entry && entry->SlotId == slot->SlotId;
        });
        // Swaps the pointer and keeps the position. Code that still holds the old slot keeps its
        // old values.
        if (known != SlotConfigList.end())
            *known = std::move(slot);
        else
            SlotConfigList.push_back(std::move(slot));
    }
    UpdateNested(Shop, m.has_shop(), m.shop());
}

std::shared_ptr<DailyGiftsReward> DailyGiftsReward::Create() {
    return std::make_shared<DailyGiftsReward>();
}

void DailyGiftsReward::Update(const api::DailyGiftsReward& m) {
    Day = m.day();
    Coins = m.coins();
    Rewards = NewList<Item>(m.rewards());
}

std::shared_ptr<DailyGiftsData> DailyGiftsData::Create() {
    return std::make_shared<DailyGiftsData>();
}

void DailyGiftsData::Update(const api::DailyGiftsData& m) {
    ExpireAt = m.expireat();
    SignInDay = m.signinday();
    TodayStatus = m.todaystatus();
    // The message field is singular but repeated; one record is made from each entry.
    DailyGiftsRewards = NewList<DailyGiftsReward>(m.dailygiftsreward());
}

std::shared_ptr<BuildingTask> BuildingTask::Create() {
    return std::make_shared<BuildingTask>();
}

void BuildingTask::Update(const api::BuildingTask& m) {
    Id = m.id();
    Profit = m.profit();
    CostStar = m.coststar();
    TaskDesc = m.taskdesc();
    Exp = m.exp();
    Status = m.status();
}

std::shared_ptr<CofferData> CofferData::Create() {
    return std::make_shared<CofferData>();
}

void CofferData::Update(const api::CofferData& m) {
    Coins = m.coins();
    Rewards = NewList<Item>(m.rewards());
    ExpireAt = m.expireat();
}

std::shared_ptr<BuildingData> BuildingData::Create() {
    return std::make_shared<BuildingData>();
}

void BuildingData::Update(const api::BuildingData& m) {
    BuildTasks = NewList<BuildingTask>(m.buildtask());
    ChapterId = m.chapterid();
    Process = m.process();
    Target = m.target();
    RewardCoins = m.rewardcoins();
    CoinsSpeed = m.coinsspeed();
    // The flag must come from the same message as the part, or default data would pass as real.
    UpdateNested(Coffer, m.has_cofferdata(), m.cofferdata());
    StageRewards = NewList<Item>(m.stagerewards());
    CrazyCdStamp = m.crazycdstamp();
    CrazyEffect = m.crazyeffect();
    CrazyBuffExpireAt = m.crazybuffexpireat();
    CrazyBuffMulti = m.crazybuffmulti();
}

std::shared_ptr<GameInfo> GameInfo::Create() {
    return std::make_shared<GameInfo>();
}

// Leaves Common and Feature alone; they arrive in messages of their own.
void GameInfo::Update(const api::GameInfo& m) {
    UpdateNested(MissionTask, m.has_slotmissionconfig(), m.slotmissionconfig());
    UpdateNested(DailyGifts, m.has_dailygiftsdata(), m.dailygiftsdata());
    UpdateNested(BuildData, m.has_buildingdata(), m.buildingdata());
}

void GameInfo::UpdateCommon(const api::CommonConfig& message) {
    // The message was passed in by itself, so there is no has_ flag to ask and presence is simply
    // true.
    UpdateNested(Common, true, message);
}

void GameInfo::UpdateFeature(const api::FeaturesData& message) {
    UpdateNested(Feature, true, message);
}

void GameInfo::UpdateAll(const api::GameInfo& game, const api::CommonConfig& common,
                         const api::FeaturesData& features) {
    // The three calls write different members, so their order does not affect the result. There is
    // no rollback: if one throws, the earlier ones stay applied.
    Update(game);
    UpdateCommon(common);
    UpdateFeature(features);
}

}  // namespace host
