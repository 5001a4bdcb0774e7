/*
 * Declares the records that hold mission, battle pass and blast event state between server
 * replies. Each struct follows one pattern: Create makes a default record owned by a shared_ptr,
 * Update overwrites it from its protobuf message, and Fields lists its members for generic code.
 * FeaturesData is the root; it owns one battle pass and one blast event, which own their levels,
 * panels, jackpots, rewards and missions. The structs stand in dependency order, because a default
 * initialiser such as BattlePassConfig::Create() needs that struct to be complete already. A new
 * member has to be added in three places: the declaration, Update and Fields.
 */
#pragma once

#include "host/net/records/game_items.h"

#include <vector>

namespace api {
// Forward declarations are enough because the messages appear here just as reference parameters.
// Users of this header therefore do not pull in the generated protobuf header; the source file
// that reads the messages includes it.
class BattlePassBuyConfig;
class BattlePassConfig;
class BattlePassExtraConfig;
class BattlePassLevelConfig;
class BattlePassLevelRewardConfig;
class Blast;
class BlastJackpot;
class BlastPanelDetail;
class FeaturesData;
class MissionTaskConfig;
}  // namespace api

namespace host {

// The slot mission and the timed features (battle pass, blast event). Same rules as the records
// of game_info.h.

/// Its message's rewards, points, coins and special rewards are not kept.
struct MissionTaskConfig : std::enable_shared_from_this<MissionTaskConfig> {
    // The initialisers matter: without them a record from Create would hold indeterminate numbers
    // until its first Update.
    std::int32_t TaskType = 0;
    // 64-bit entries, like Process. Nothing in this struct ties the two lengths together, so check
    // both before walking them side by side.
    std::vector<std::int64_t> Params;
    std::int32_t MaterialsNum = 0;
    std::int32_t TaskId = 0;
    std::string Description;
    std::int64_t ExpireAt = 0;
    bool Completed = false;
    bool Collected = false;
    std::vector<std::int64_t> Process;
    std::int32_t Difficulty = 0;
    // 64 bits wide here, while the Expire of Blast and of BattlePassConfig has 32; take care when
    // passing one to the other.
    std::int64_t Expire = 0;
    std::string Icon;

    static std::shared_ptr<MissionTaskConfig> Create();
    void Update(const api::MissionTaskConfig& message);

    // Pairs a text name with a pointer to member, so generic code can read or write a record
    // without knowing its type. A member left out of the tuple is invisible to such code, with no
    // compile error to tell. The text is separate from the identifier: renaming the member leaves
    // the old name in the tuple until it is changed too.
    static constexpr auto Fields() {
        using T = MissionTaskConfig;
        return std::tuple{base::Field{"TaskType", &T::TaskType},
                          base::Field{"Params", &T::Params},
                          base::Field{"MaterialsNum", &T::MaterialsNum},
                          base::Field{"TaskId", &T::TaskId},
                          base::Field{"Description", &T::Description},
                          base::Field{"ExpireAt", &T::ExpireAt},
                          base::Field{"Completed", &T::Completed},
                          base::Field{"Collected", &T::Collected},
                          base::Field{"Process", &T::Process},
                          base::Field{"Difficulty", &T::Difficulty},
                          base::Field{"Expire", &T::Expire},
                          base::Field{"Icon", &T::Icon}};
    }
};

// One entry of a blast event's Jackpots. It owns no other record, so a copy of its three numbers
// is a full copy.
struct BlastJackpot : std::enable_shared_from_this<BlastJackpot> {
    std::int32_t Jackpot = 0;
    std::int32_t Count = 0;
    // 64 bits, so amounts above 2,147,483,647 fit, which Jackpot and Count cannot hold.
    std::int64_t Coins = 0;

    static std::shared_ptr<BlastJackpot> Create();
    void Update(const api::BlastJackpot& message);

    static constexpr auto Fields() {
        using T = BlastJackpot;
        return std::tuple{base::Field{"Jackpot", &T::Jackpot}, base::Field{"Count", &T::Count},
                          base::Field{"Coins", &T::Coins}};
    }
};

// One entry of a blast event's Panels. Copying the struct copies the Rewards pointers and not the
// items, so both copies would then share the same ShopItem objects.
struct BlastPanelDetail : std::enable_shared_from_this<BlastPanelDetail> {
    std::int32_t Stage = 0;
    // Text and not an enum, so a comparison must match the message's spelling exactly, and a new
    // record starts with empty text.
    std::string Status;
    std::int64_t Coins = 0;
    std::vector<std::shared_ptr<ShopItem>> Rewards;
    std::vector<std::int32_t> Boxes;
    // A single string despite its plural name, whereas Boxes next to it is a real list.
    std::string Icons;
    // Has 32 bits, while Coins and BaseCoins have 64. Widen it before mixing them: 2,000,000,000 +
    // 2,000,000,000 overflows in 32 bits.
    std::int32_t StageCoins = 0;
    std::int64_t BaseCoins = 0;
    // Declared apart from TotalClearItems with no check between them; both start at 0, so a ratio
    // of the two needs a test for a zero total first.
    std::int32_t CurrentClearItems = 0;
    std::int32_t TotalClearItems = 0;

    static std::shared_ptr<BlastPanelDetail> Create();
    void Update(const api::BlastPanelDetail& message);

    static constexpr auto Fields() {
        using T = BlastPanelDetail;
        return std::tuple{base::Field{"Stage", &T::Stage},
                          base::Field{"Status", &T::Status},
                          base::Field{"Coins", &T::Coins},
                          base::Field{"Rewards", &T::Rewards},
                          base::Field{"Boxes", &T::Boxes},
                          base::Field{"Icons", &T::Icons},
                          base::Field{"StageCoins", &T::StageCoins},
                          base::Field{"BaseCoins", &T::BaseCoins},
                          base::Field{"CurrentClearItems", &T::CurrentClearItems},
                          base::Field{"TotalClearItems", &T::TotalClearItems}};
    }
};

/// `Update` copies every member but `energy`: the scripts count the energy between replies.
struct Blast : std::enable_shared_from_this<Blast> {
    // A separate member from ExpireAt and half its width. Update copies each from its own message
    // field, and neither is derived from the other.
    std::int32_t Expire = 0;
    std::int64_t ExpireAt = 0;
    std::string ActivityId;
    std::int32_t Stage = 0;
    // Empty in a new record, so test the size before indexing it with Stage or another number from
    // the message.
    std::vector<std::shared_ptr<BlastPanelDetail>> Panels;
    std::vector<std::shared_ptr<BlastJackpot>> Jackpots;
    std::int32_t Round = 0;
    std::int32_t Picks = 0;
    std::int32_t Hits = 0;
    // Starts at 0 and survives updates as long as the same record is kept. Replacing the record
    // with a new one from Create loses the count.
    std::int32_t Energy = 0;
    std::int32_t MaxEnergy = 0;
    std::int32_t QuestOpenBlast = 0;
    std::int32_t MaxPicks = 0;
    std::int32_t HitsLimit = 0;
    std::int32_t Zone = 0;
    std::int32_t RoomType = 0;
    std::int32_t RoomNum = 0;
    std::int32_t RankUp = 0;
    std::int32_t Rank = 0;
    std::int32_t Points = 0;

    static std::shared_ptr<Blast> Create();
    void Update(const api::Blast& message);

    // Energy is listed although Update leaves it alone, so code that walks the fields does see and
    // can set it.
    static constexpr auto Fields() {
        using T = Blast;
        return std::tuple{base::Field{"Expire", &T::Expire},
                          base::Field{"ExpireAt", &T::ExpireAt},
                          base::Field{"ActivityId", &T::ActivityId},
                          base::Field{"Stage", &T::Stage},
                          base::Field{"Panels", &T::Panels},
                          base::Field{"Jackpots", &T::Jackpots},
                          base::Field{"Round", &T::Round},
                          base::Field{"Picks", &T::Picks},
                          base::Field{"Hits", &T::Hits},
                          base::Field{"Energy", &T::Energy},
                          base::Field{"MaxEnergy", &T::MaxEnergy},
                          base::Field{"QuestOpenBlast", &T::QuestOpenBlast},
                          base::Field{"MaxPicks", &T::MaxPicks},
                          base::Field{"HitsLimit", &T::HitsLimit},
                          base::Field{"Zone", &T::Zone},
                          base::Field{"RoomType", &T::RoomType},
                          base::Field{"RoomNum", &T::RoomNum},
                          base::Field{"RankUp", &T::RankUp},
                          base::Field{"Rank", &T::Rank},
                          base::Field{"Points", &T::Points}};
    }
};

// The purchase side of a battle pass, held as its Unlocks. The prices are kept as the message's
// text, with no currency or number split out.
struct BattlePassBuyConfig : std::enable_shared_from_this<BattlePassBuyConfig> {
    std::string Key;
    std::string KeyId;
    // Text, so comparing two prices with < orders them by character: "10" comes before "9". Parse
    // before any arithmetic.
    std::string Price;
    std::vector<std::shared_ptr<ShopItem>> RewardItems;
    std::string OriginPrice;
    // Stored beside Price and OriginPrice and not computed from them, so changing one in code
    // leaves the others as they were.
    std::int32_t Discount = 0;
    std::int64_t AddVipPoints = 0;

    static std::shared_ptr<BattlePassBuyConfig> Create();
    void Update(const api::BattlePassBuyConfig& message);

    static constexpr auto Fields() {
        using T = BattlePassBuyConfig;
        return std::tuple{base::Field{"Key", &T::Key},
                          base::Field{"KeyId", &T::KeyId},
                          base::Field{"Price", &T::Price},
                          base::Field{"RewardItems", &T::RewardItems},
                          base::Field{"OriginPrice", &T::OriginPrice},
                          base::Field{"Discount", &T::Discount},
                          base::Field{"AddVipPoints", &T::AddVipPoints}};
    }
};

// The reward on one side of a battle pass level; a level holds two of these, Free and Pay, each
// with its own Prized flag.
struct BattlePassLevelRewardConfig : std::enable_shared_from_this<BattlePassLevelRewardConfig> {
    std::string Icon;
    std::string Description;
    // Text as well, unlike the numeric Coins of BattlePassExtraConfig.
    std::string CoinValue;
    bool Prized = false;
    std::string Type;
    std::vector<std::shared_ptr<ShopItem>> RewardItems;

    static std::shared_ptr<BattlePassLevelRewardConfig> Create();
    void Update(const api::BattlePassLevelRewardConfig& message);

    static constexpr auto Fields() {
        using T = BattlePassLevelRewardConfig;
        return std::tuple{
            base::Field{"Icon", &T::Icon},           base::Field{"Description", &T::Description},
            base::Field{"CoinValue", &T::CoinValue}, base::Field{"Prized", &T::Prized},
            base::Field{"Type", &T::Type},           base::Field{"RewardItems", &T::RewardItems}};
    }
};

// One step of the battle pass. Create makes three objects: the level and its two rewards.
struct BattlePassLevelConfig : std::enable_shared_from_this<BattlePassLevelConfig> {
    std::int32_t Level = 0;
    // Runs once for each new level, so levels do not share a default reward, and both pointers are
    // set before the first Update. Code that reads Free->Prized on a new level gets false instead
    // of following a null pointer.
    std::shared_ptr<BattlePassLevelRewardConfig> Free = BattlePassLevelRewardConfig::Create();
    std::shared_ptr<BattlePassLevelRewardConfig> Pay = BattlePassLevelRewardConfig::Create();

    static std::shared_ptr<BattlePassLevelConfig> Create();
    void Update(const api::BattlePassLevelConfig& message);

    static constexpr auto Fields() {
        using T = BattlePassLevelConfig;
        return std::tuple{base::Field{"Level", &T::Level}, base::Field{"Free", &T::Free},
                          base::Field{"Pay", &T::Pay}};
    }
};

// Repeats the six members of BattlePassLevelRewardConfig and adds three numbers. The two types
// share no base, so a change to the common part has to be made in both, and one cannot be passed
// where the other is expected.
struct BattlePassExtraConfig : std::enable_shared_from_this<BattlePassExtraConfig> {
    std::string Icon;
    std::string Description;
    std::string CoinValue;
    bool Prized = false;
    std::string Type;
    std::vector<std::shared_ptr<ShopItem>> RewardItems;
    // 64 bits like NeedExp, which starts at 0; a progress ratio must handle that before dividing.
    std::int64_t CurExp = 0;
    std::int64_t NeedExp = 0;
    std::int64_t Coins = 0;

    static std::shared_ptr<BattlePassExtraConfig> Create();
    void Update(const api::BattlePassExtraConfig& message);

    static constexpr auto Fields() {
        using T = BattlePassExtraConfig;
        return std::tuple{
            base::Field{"Icon", &T::Icon},           base::Field{"Description", &T::Description},
            base::Field{"CoinValue", &T::CoinValue}, base::Field{"Prized", &T::Prized},
            base::Field{"Type", &T::Type},           base::Field{"RewardItems", &T::RewardItems},
            base::Field{"CurExp", &T::CurExp},       base::Field{"NeedExp", &T::NeedExp},
            base::Field{"Coins", &T::Coins}};
    }
};

/// The two missions are reset to their defaults when a message lacks them.
struct BattlePassConfig : std::enable_shared_from_this<BattlePassConfig> {
    std::int32_t Expire = 0;
    std::int64_t ExpireAt = 0;
    std::string ActivityId;
    std::int32_t Season = 0;
    // Kept apart from the Level of the entries in Levels; to find the current entry, compare the
    // numbers, as the list position is not tied to them.
    std::int32_t Level = 0;
    std::int64_t CurExp = 0;
    std::int64_t NextLevelExp = 0;
    bool Unlocked = false;
    // Set in a new record even while Unlocked is false, so a non-null pointer here does not mean
    // that the pass was bought.
    std::shared_ptr<BattlePassBuyConfig> Unlocks = BattlePassBuyConfig::Create();
    // Starts empty, unlike the nested records around it, which exist from the beginning.
    std::vector<std::shared_ptr<BattlePassLevelConfig>> Levels;
    // Update may put a different object here, so read the mission through this member each time
    // instead of keeping the pointer across replies.
    std::shared_ptr<MissionTaskConfig> NormalMission = MissionTaskConfig::Create();
    std::shared_ptr<MissionTaskConfig> PassMission = MissionTaskConfig::Create();
    bool ExtraPeriod = false;
    std::shared_ptr<BattlePassExtraConfig> ExtraRewardData = BattlePassExtraConfig::Create();
    std::int64_t PassTaskCdStamp = 0;
    std::int32_t NormalCurNum = 0;
    std::int32_t NormalTaskNum = 0;

    static std::shared_ptr<BattlePassConfig> Create();
    void Update(const api::BattlePassConfig& message);

    // Nested records and lists are listed as pointers to the shared_ptr or vector member, so
    // generic code has to go down into them itself.
    static constexpr auto Fields() {
        using T = BattlePassConfig;
        return std::tuple{base::Field{"Expire", &T::Expire},
                          base::Field{"ExpireAt", &T::ExpireAt},
                          base::Field{"ActivityId", &T::ActivityId},
                          base::Field{"Season", &T::Season},
                          base::Field{"Level", &T::Level},
                          base::Field{"CurExp", &T::CurExp},
                          base::Field{"NextLevelExp", &T::NextLevelExp},
                          base::Field{"Unlocked", &T::Unlocked},
                          base::Field{"Unlocks", &T::Unlocks},
                          base::Field{"Levels", &T::Levels},
                          base::Field{"NormalMission", &T::NormalMission},
                          base::Field{"PassMission", &T::PassMission},
                          base::Field{"ExtraPeriod", &T::ExtraPeriod},
                          base::Field{"ExtraRewardData", &T::ExtraRewardData},
                          base::Field{"PassTaskCdStamp", &T::PassTaskCdStamp},
                          base::Field{"NormalCurNum", &T::NormalCurNum},
                          base::Field{"NormalTaskNum", &T::NormalTaskNum}};
    }
};

// Root of the feature records. Create builds seven objects in one call: this one, the battle pass
// with its four nested records, and the blast event. The members can thus be read before the first
// reply, with default values.
struct FeaturesData : std::enable_shared_from_this<FeaturesData> {
    std::shared_ptr<BattlePassConfig> BattlePass = BattlePassConfig::Create();
    // The host:: prefix is needed because the member takes the struct's name; unqualified, Blast
    // in this class means the member.
    std::shared_ptr<host::Blast> Blast = host::Blast::Create();

    static std::shared_ptr<FeaturesData> Create();
    void Update(const api::FeaturesData& message);

    static constexpr auto Fields() {
        using T = FeaturesData;
        return std::tuple{base::Field{"BattlePass", &T::BattlePass}, base::Field{"Blast", &T::Blast}};
    }
};

}  // namespace host
