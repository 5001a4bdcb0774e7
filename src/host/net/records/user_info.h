#pragma once

#include "base/big_integer.h"
#include "base/fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace api {
class UserInfo;
}

namespace host {

/// The client's copy of the player as the game server last described it, with the arithmetic
/// that the scripts apply between replies. Coins are kept twice: as a machine integer and as a
/// big integer, since balances outgrow 64 bits.
struct UserInfo : std::enable_shared_from_this<UserInfo> {
    std::int64_t Id = 0;
    std::string Udid;
    std::int64_t Coin = 0;
    base::BigInteger bigIntCoin;
    std::int32_t Level = 0;
    std::string Avatar;
    std::string Nick;
    std::string Extra;
    std::string DisplayUid;
    std::int32_t Material = 0;
    std::string SlotData;  // the scripts' own; never set from the server

    /// Udid is the device's unique identifier with ":OV", Nick "TestPlayer".
    static std::shared_ptr<UserInfo> Create();
    /// Copies the server's player message. A coin text beyond 64 bits keeps its whole value in
    /// bigIntCoin and leaves Coin 0; text that is not a decimal integer gives 0 to both.
    void Update(const api::UserInfo& message);

    std::int64_t GetId() const { return Id; }
    const std::string& GetUdid() const { return Udid; }
    std::int64_t GetCoin() const { return Coin; }
    const base::BigInteger& GetBigIntCoin() const { return bigIntCoin; }
    std::int32_t GetLevel() const { return Level; }
    const std::string& GetAvatar() const { return Avatar; }
    const std::string& GetNick() const { return Nick; }
    const std::string& GetExtra() const { return Extra; }
    const std::string& GetDisplayUid() const { return DisplayUid; }
    const std::string& GetSlotData() const { return SlotData; }
    std::int64_t GetMaterial() const { return Material; }
    bool IsCurrentUser(std::int64_t userId) const { return userId == Id; }

    void SetCoin(std::int64_t coin);
    /// Coin wraps at 64 bits; bigIntCoin does not.
    void AddCoin(std::int64_t coin);
    /// Each of the two coin values is clamped at 0 by its own value.
    void ReduceCoin(std::int64_t coin);
    /// The decimal text read by Tools::ChangeToBigInteger (0 for text that is not a number),
    /// added to bigIntCoin only.
    void AddBigIntCoin(const std::string& coin);
    /// Subtracted from bigIntCoin only, clamped at 0.
    void ReduceBigIntCoin(const std::string& coin);

    void SetLevel(std::int32_t level) { Level = level; }
    void AddLevel(std::int32_t level) { Level += level; }
    void SetAvatar(std::string avatar) { Avatar = std::move(avatar); }
    void SetNick(std::string nick) { Nick = std::move(nick); }
    void SetExtra(std::string extra) { Extra = std::move(extra); }
    void SetDisplayUid(std::string displayUid) { DisplayUid = std::move(displayUid); }
    void SetSlotData(std::string slotData) { SlotData = std::move(slotData); }
    void SetMaterial(std::int32_t material) { Material = material; }
    void AddMaterial(std::int32_t material) { Material += material; }
    /// Never below 0.
    void ReduceMaterial(std::int32_t material);

    static constexpr auto Fields() {
        using T = UserInfo;
        return std::tuple{base::Field{"Id", &T::Id},
                          base::Field{"Udid", &T::Udid},
                          base::Field{"Coin", &T::Coin},
                          base::Field{"bigIntCoin", &T::bigIntCoin},
                          base::Field{"Level", &T::Level},
                          base::Field{"Avatar", &T::Avatar},
                          base::Field{"Nick", &T::Nick},
                          base::Field{"Extra", &T::Extra},
                          base::Field{"DisplayUid", &T::DisplayUid},
                          base::Field{"Material", &T::Material},
                          base::Field{"SlotData", &T::SlotData}};
    }
};

}  // namespace host
