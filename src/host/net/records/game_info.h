#pragma once

#include "host/net/records/features.h"
#include "host/net/records/game_items.h"

#include <vector>

namespace api {
class BuildingData;
class BuildingTask;
class CofferData;
class CommonConfig;
class DailyGiftsData;
class DailyGiftsReward;
class GameConfig;
class GameInfo;
class ShopCoinsConfig;
class ShopConfig;
}  // namespace api

namespace host {

// The client's copy of the game configuration and of the player's progress, as the game server
// nests them in its replies. `Create()` gives every number 0, every text "", every list empty
// and every nested record its own defaults; `Update(message)` copies the matching message:
// nested records in place when the message carries them, lists of records as new lists, and
// integer arrays as copies.

struct SlotConfig : std::enable_shared_from_this<SlotConfig> {
    std::int64_t SlotId = 0;  // `gameId`
    std::int32_t LevelUnlock = 0;
    std::int32_t Jackpot = 0;
    std::string SlotName;  // `game`
    std::string Icon;
    std::int32_t Order = 0;
    std::string UnlockIcon;
    std::int32_t Type = 0;
    std::int32_t GroupId = 0;
    bool Maintain = false;

    static std::shared_ptr<SlotConfig> Create(const api::GameConfig& message);

    static constexpr auto Fields() {
        using T = SlotConfig;
        return std::tuple{base::Field{"SlotId", &T::SlotId},
                          base::Field{"LevelUnlock", &T::LevelUnlock},
                          base::Field{"Jackpot", &T::Jackpot},
                          base::Field{"SlotName", &T::SlotName},
                          base::Field{"Icon", &T::Icon},
                          base::Field{"Order", &T::Order},
                          base::Field{"UnlockIcon", &T::UnlockIcon},
                          base::Field{"Type", &T::Type},
                          base::Field{"GroupId", &T::GroupId},
                          base::Field{"Maintain", &T::Maintain}};
    }
};

struct ShopCoinsConfig : std::enable_shared_from_this<ShopCoinsConfig> {
    std::int32_t Id = 0;
    std::string KeyId;
    std::string Key;
    std::int64_t OriginalCoins = 0;
    std::int64_t Coins = 0;
    std::int32_t Discount = 0;
    std::string Price;
    std::shared_ptr<ShopTag> Tag = ShopTag::Create();
    std::vector<std::shared_ptr<Item>> DisplayList;
    std::int64_t BaseCoins = 0;
    std::int32_t CouponDiscount = 0;
    std::int32_t TicketDiscount = 0;
    std::int32_t ArenaDiscount = 0;
    std::int32_t ShopCardDiscount = 0;

    static std::shared_ptr<ShopCoinsConfig> Create();
    void Update(const api::ShopCoinsConfig& message);

    static constexpr auto Fields() {
        using T = ShopCoinsConfig;
        return std::tuple{base::Field{"Id", &T::Id},
                          base::Field{"KeyId", &T::KeyId},
                          base::Field{"Key", &T::Key},
                          base::Field{"OriginalCoins", &T::OriginalCoins},
                          base::Field{"Coins", &T::Coins},
                          base::Field{"Discount", &T::Discount},
                          base::Field{"Price", &T::Price},
                          base::Field{"Tag", &T::Tag},
                          base::Field{"DisplayList", &T::DisplayList},
                          base::Field{"BaseCoins", &T::BaseCoins},
                          base::Field{"CouponDiscount", &T::CouponDiscount},
                          base::Field{"TicketDiscount", &T::TicketDiscount},
                          base::Field{"ArenaDiscount", &T::ArenaDiscount},
                          base::Field{"ShopCardDiscount", &T::ShopCardDiscount}};
    }
};

struct ShopConfig : std::enable_shared_from_this<ShopConfig> {
    std::vector<std::shared_ptr<ShopCoinsConfig>> Coins;
    bool ShopFirstBuyed = false;

    static std::shared_ptr<ShopConfig> Create();
    void Update(const api::ShopConfig& message);

    static constexpr auto Fields() {
        using T = ShopConfig;
        return std::tuple{base::Field{"Coins", &T::Coins}, base::Field{"ShopFirstBuyed", &T::ShopFirstBuyed}};
    }
};

struct CommonConfig : std::enable_shared_from_this<CommonConfig> {
    std::vector<std::shared_ptr<SlotConfig>> SlotConfigList;
    std::shared_ptr<ShopConfig> Shop = ShopConfig::Create();

    static std::shared_ptr<CommonConfig> Create();
    /// A game whose SlotId the list has already replaces that entry, in its place; new games
    /// are appended in the message's order. The shop is updated when the message carries one.
    void Update(const api::CommonConfig& message);

    static constexpr auto Fields() {
        using T = CommonConfig;
        return std::tuple{base::Field{"SlotConfigList", &T::SlotConfigList}, base::Field{"Shop", &T::Shop}};
    }
};

struct DailyGiftsReward : std::enable_shared_from_this<DailyGiftsReward> {
    std::int32_t Day = 0;
    std::int64_t Coins = 0;
    std::vector<std::shared_ptr<Item>> Rewards;

    static std::shared_ptr<DailyGiftsReward> Create();
    void Update(const api::DailyGiftsReward& message);

    static constexpr auto Fields() {
        using T = DailyGiftsReward;
        return std::tuple{base::Field{"Day", &T::Day}, base::Field{"Coins", &T::Coins},
                          base::Field{"Rewards", &T::Rewards}};
    }
};

struct DailyGiftsData : std::enable_shared_from_this<DailyGiftsData> {
    std::int64_t ExpireAt = 0;
    std::int32_t SignInDay = 0;
    std::int32_t TodayStatus = 0;
    std::vector<std::shared_ptr<DailyGiftsReward>> DailyGiftsRewards;  // `dailyGiftsReward`

    static std::shared_ptr<DailyGiftsData> Create();
    void Update(const api::DailyGiftsData& message);

    static constexpr auto Fields() {
        using T = DailyGiftsData;
        return std::tuple{base::Field{"ExpireAt", &T::ExpireAt}, base::Field{"SignInDay", &T::SignInDay},
                          base::Field{"TodayStatus", &T::TodayStatus},
                          base::Field{"DailyGiftsRewards", &T::DailyGiftsRewards}};
    }
};

struct BuildingTask : std::enable_shared_from_this<BuildingTask> {
    std::int32_t Id = 0;
    std::string Profit;
    std::int32_t CostStar = 0;
    std::string TaskDesc;
    std::int32_t Exp = 0;
    std::int32_t Status = 0;

    static std::shared_ptr<BuildingTask> Create();
    void Update(const api::BuildingTask& message);

    static constexpr auto Fields() {
        using T = BuildingTask;
        return std::tuple{base::Field{"Id", &T::Id},
                          base::Field{"Profit", &T::Profit},
                          base::Field{"CostStar", &T::CostStar},
                          base::Field{"TaskDesc", &T::TaskDesc},
                          base::Field{"Exp", &T::Exp},
                          base::Field{"Status", &T::Status}};
    }
};

struct CofferData : std::enable_shared_from_this<CofferData> {
    std::int64_t Coins = 0;
    std::vector<std::shared_ptr<Item>> Rewards;
    std::int64_t ExpireAt = 0;

    static std::shared_ptr<CofferData> Create();
    void Update(const api::CofferData& message);

    static constexpr auto Fields() {
        using T = CofferData;
        return std::tuple{base::Field{"Coins", &T::Coins}, base::Field{"Rewards", &T::Rewards},
                          base::Field{"ExpireAt", &T::ExpireAt}};
    }
};

struct BuildingData : std::enable_shared_from_this<BuildingData> {
    std::vector<std::shared_ptr<BuildingTask>> BuildTasks;  // `buildTask`
    std::int32_t ChapterId = 0;
    std::int32_t Process = 0;
    std::int32_t Target = 0;
    std::int32_t RewardCoins = 0;
    std::int32_t CoinsSpeed = 0;
    std::shared_ptr<CofferData> Coffer = CofferData::Create();  // `cofferData`
    std::vector<std::shared_ptr<Item>> StageRewards;
    std::int64_t CrazyCdStamp = 0;
    std::int64_t CrazyEffect = 0;
    std::int64_t CrazyBuffExpireAt = 0;
    std::string CrazyBuffMulti;

    static std::shared_ptr<BuildingData> Create();
    void Update(const api::BuildingData& message);

    static constexpr auto Fields() {
        using T = BuildingData;
        return std::tuple{base::Field{"BuildTasks", &T::BuildTasks},
                          base::Field{"ChapterId", &T::ChapterId},
                          base::Field{"Process", &T::Process},
                          base::Field{"Target", &T::Target},
                          base::Field{"RewardCoins", &T::RewardCoins},
                          base::Field{"CoinsSpeed", &T::CoinsSpeed},
                          base::Field{"Coffer", &T::Coffer},
                          base::Field{"StageRewards", &T::StageRewards},
                          base::Field{"CrazyCdStamp", &T::CrazyCdStamp},
                          base::Field{"CrazyEffect", &T::CrazyEffect},
                          base::Field{"CrazyBuffExpireAt", &T::CrazyBuffExpireAt},
                          base::Field{"CrazyBuffMulti", &T::CrazyBuffMulti}};
    }
};

/// The whole game configuration; the legacy store keeps one under "GameInfo".
struct GameInfo : std::enable_shared_from_this<GameInfo> {
    std::shared_ptr<MissionTaskConfig> MissionTask = MissionTaskConfig::Create();
    std::shared_ptr<DailyGiftsData> DailyGifts = DailyGiftsData::Create();
    std::shared_ptr<BuildingData> BuildData = BuildingData::Create();
    std::shared_ptr<CommonConfig> Common = CommonConfig::Create();
    std::shared_ptr<FeaturesData> Feature = FeaturesData::Create();

    static std::shared_ptr<GameInfo> Create();
    /// The slot mission, daily gifts and building progress, each when the message carries it.
    void Update(const api::GameInfo& message);
    void UpdateCommon(const api::CommonConfig& message);
    void UpdateFeature(const api::FeaturesData& message);
    void UpdateAll(const api::GameInfo& game, const api::CommonConfig& common,
                   const api::FeaturesData& features);

    static constexpr auto Fields() {
        using T = GameInfo;
        return std::tuple{base::Field{"MissionTask", &T::MissionTask},
                          base::Field{"DailyGifts", &T::DailyGifts}, base::Field{"BuildData", &T::BuildData},
                          base::Field{"Common", &T::Common}, base::Field{"Feature", &T::Feature}};
    }
};

}  // namespace host
