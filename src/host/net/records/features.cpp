/*
 * Copies the battle pass, blast event and mission messages into the records the game keeps. Data
 * enters at FeaturesData::Update and runs down the tree: the battle pass, its levels, then the
 * Free and Pay rewards of a level. Plain members take the message's value, lists are assigned
 * anew, and nested records go through UpdateNested with the message's has_ flag. A protobuf getter
 * returns the field's default when it is unset, so a plain member missing from the message is
 * overwritten, not kept.
 */
#include "host/net/records/features.h"

#include "api/features.pb.h"
#include "host/net/records/record_update.h"

namespace host {

using records::Copy;
using records::NewList;
using records::UpdateNested;

// make_shared gives the record an owner from the start; shared_from_this throws bad_weak_ptr on an
// object that no shared_ptr owns.
std::shared_ptr<MissionTaskConfig> MissionTaskConfig::Create() {
    return std::make_shared<MissionTaskConfig>();
}

void MissionTaskConfig::Update(const api::MissionTaskConfig& m) {
    TaskType = m.tasktype();
    // The whole vector is replaced, so no old tail remains: {5, 6, 7} updated from {8} becomes
    // {8}.
    Params = Copy(m.params());
    MaterialsNum = m.materialsnum();
    TaskId = m.taskid();
    Description = m.description();
    ExpireAt = m.expireat();
    Completed = m.completed();
    Collected = m.collected();
    Process = Copy(m.process());
    Difficulty = m.difficulty();
    Expire = m.expire();
    Icon = m.icon();
}

std::shared_ptr<BlastJackpot> BlastJackpot::Create() {
    return std::make_shared<BlastJackpot>();
}

void BlastJackpot::Update(const api::BlastJackpot& m) {
    Jackpot = m.jackpot();
    Count = m.count();
    Coins = m.coins();
}

std::shared_ptr<BlastPanelDetail> BlastPanelDetail::Create() {
    return std::make_shared<BlastPanelDetail>();
}

void BlastPanelDetail::Update(const api::BlastPanelDetail& m) {
    Stage = m.stage();
    Status = m.status();
    Coins = m.coins();
    // NewList is given the message's entries and not the old vector, so new rewards are not
    // matched with earlier ones. An index or pointer kept from the old list does not follow the
    // update.
    Rewards = NewList<ShopItem>(m.rewards());
    Boxes = Copy(m.boxes());
    Icons = m.icons();
    StageCoins = m.stagecoins();
    BaseCoins = m.basecoins();
    CurrentClearItems = m.currentclearitems();
    TotalClearItems = m.totalclearitems();
}

std::shared_ptr<Blast> Blast::Create() {
    return std::make_shared<Blast>();
}

void Blast::Update(const api::Blast& m) {
    Expire = m.expire();
    ExpireAt = m.expireat();
    ActivityId = m.activityid();
    Stage = m.stage();
    Panels = NewList<BlastPanelDetail>(m.panels());
    Jackpots = NewList<BlastJackpot>(m.jackpots());
    Round = m.round();
    Picks = m.picks();
    Hits = m.hits();
    // The limit changes without a look at the current count: with Energy at 7, a new MaxEnergy of
    // 5 leaves Energy at 7.
    MaxEnergy = m.maxenergy();
    QuestOpenBlast = m.questopenblast();
    MaxPicks = m.maxpicks();
    HitsLimit = m.hitslimit();
    Zone = m.zone();
    RoomType = m.roomtype();
    RoomNum = m.roomnum();
    RankUp = m.rankup();
    Rank = m.rank();
    Points = m.points();
}

std::shared_ptr<BattlePassBuyConfig> BattlePassBuyConfig::Create() {
    return std::make_shared<BattlePassBuyConfig>();
}

void BattlePassBuyConfig::Update(const api::BattlePassBuyConfig& m) {
    Key = m.key();
    KeyId = m.keyid();
    Price = m.price();
    RewardItems = NewList<ShopItem>(m.rewarditems());
    OriginPrice = m.originprice();
    Discount = m.discount();
    AddVipPoints = m.addvippoints();
}

std::shared_ptr<BattlePassLevelRewardConfig> BattlePassLevelRewardConfig::Create() {
    return std::make_shared<BattlePassLevelRewardConfig>();
}

void BattlePassLevelRewardConfig::Update(const api::BattlePassLevelRewardConfig& m) {
    Icon = m.icon();
    Description = m.description();
    CoinValue = m.coinvalue();
    Prized = m.prized();
    Type = m.type();
    RewardItems = NewList<ShopItem>(m.rewarditems());
}

std::shared_ptr<BattlePassLevelConfig> BattlePassLevelConfig::Create() {
    return std::make_shared<BattlePassLevelConfig>();
}

void BattlePassLevelConfig::Update(const api::BattlePassLevelConfig& m) {
    Level = m.level();
    // On a message without this part, free() still returns a reference, to protobuf's default
    // instance. The has_ flag is what tells an absent part from an empty one.
    UpdateNested(Free, m.has_free(), m.free());
    UpdateNested(Pay, m.has_pay(), m.pay());
}

std::shared_ptr<BattlePassExtraConfig> BattlePassExtraConfig::Create() {
    return std::make_shared<BattlePassExtraConfig>();
}

void BattlePassExtraConfig::Update(const api::BattlePassExtraConfig& m) {
    Icon = m.icon();
    Description = m.description();
    CoinValue = m.coinvalue();
    Prized = m.prized();
    Type = m.type();
    RewardItems = NewList<ShopItem>(m.rewarditems());
    // Both numbers are stored as sent; no progress is computed or capped here.
    CurExp = m.curexp();
    NeedExp = m.needexp();
    Coins = m.coins();
}

std::shared_ptr<BattlePassConfig> BattlePassConfig::Create() {
    return std::make_shared<BattlePassConfig>();
}

void BattlePassConfig::Update(const api::BattlePassConfig& m) {
    Expire = m.expire();
    ExpireAt = m.expireat();
    ActivityId = m.activityid();
    Season = m.season();
    Level = m.level();
    CurExp = m.curexp();
    NextLevelExp = m.nextlevelexp();
    Unlocked = m.unlocked();
    UpdateNested(Unlocks, m.has_unlocks(), m.unlocks());
    Levels = NewList<BattlePassLevelConfig>(m.levels());
    // An absent mission is replaced by a fresh record, so a finished one does not linger:
    // Completed goes from true to false. A pointer taken earlier still refers to the old record.
    if (m.has_normalmission())
        UpdateNested(NormalMission, true, m.normalmission());
    else
        NormalMission = MissionTaskConfig::Create();
    if (m.has_passmission())
        UpdateNested(PassMission, true, m.passmission());
    else
        PassMission = MissionTaskConfig::Create();
    ExtraPeriod = m.extraperiod();
    // Unlike the missions, this part has no reset branch; its absence is passed to UpdateNested as
    // a false flag.
    UpdateNested(ExtraRewardData, m.has_extrarewarddata(), m.extrarewarddata());
    PassTaskCdStamp = m.passtaskcdstamp();
    NormalCurNum = m.normalcurnum();
    NormalTaskNum = m.normaltasknum();
}

std::shared_ptr<FeaturesData> FeaturesData::Create() {
    return std::make_shared<FeaturesData>();
}

void FeaturesData::Update(const api::FeaturesData& m) {
    UpdateNested(BattlePass, m.has_battlepass(), m.battlepass());
    // Inside this method Blast names the data member, which hides the struct of the same name.
    UpdateNested(Blast, m.has_blast(), m.blast());
}

}  // namespace host
