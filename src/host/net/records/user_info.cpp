#include "host/net/records/user_info.h"

#include "api/player.pb.h"
#include "base/log.h"
#include "host/foundation/tools.h"
#include "host/platform/device_identity.h"

#include <algorithm>
#include <limits>

namespace host {
namespace {

// Integer arithmetic on int32 and int64 wraps as the scripts' numbers did, without the
// undefined behaviour of signed overflow.
template <class T>
T Wrapping(T a, T b, bool add) {
    using U = std::make_unsigned_t<T>;
    const U result = add ? static_cast<U>(a) + static_cast<U>(b) : static_cast<U>(a) - static_cast<U>(b);
    return static_cast<T>(result);
}

}  // namespace

std::shared_ptr<UserInfo> UserInfo::Create() {
    auto user = std::make_shared<UserInfo>();
    user->Udid = DeviceUniqueIdentifier() + ":OV";
    user->Nick = "TestPlayer";
    base::log::Info("GetUdid:{}", user->Udid);
    return user;
}

void UserInfo::Update(const api::UserInfo& m) {
    Id = m.uid();
    Udid = m.udid();
    const auto coins = base::BigInteger::Parse(m.coins());
    bigIntCoin = coins.value_or(base::BigInteger());
    Coin = coins && coins->FitsInt64() ? coins->ToInt64() : 0;
    Level = m.level();
    Avatar = m.avatar();
    Nick = m.nick();
    Extra = m.extra();
    DisplayUid = m.displayuid();
    Material = m.material();
}

void UserInfo::SetCoin(std::int64_t coin) {
    Coin = coin;
    bigIntCoin = coin;
}

void UserInfo::AddCoin(std::int64_t coin) {
    Coin = Wrapping(Coin, coin, true);
    bigIntCoin += coin;
}

void UserInfo::ReduceCoin(std::int64_t coin) {
    Coin = Wrapping(Coin, coin, false);
    if (Coin < 0) Coin = 0;
    bigIntCoin -= coin;
    if (bigIntCoin.Sign() < 0) bigIntCoin = 0;
}

void UserInfo::AddBigIntCoin(const std::string& coin) {
    bigIntCoin += Tools::ChangeToBigInteger(coin);
}

void UserInfo::ReduceBigIntCoin(const std::string& coin) {
    bigIntCoin -= Tools::ChangeToBigInteger(coin);
    if (bigIntCoin.Sign() < 0) bigIntCoin = 0;
}

void UserInfo::ReduceMaterial(std::int32_t material) {
    const std::int64_t left = static_cast<std::int64_t>(Material) - material;
    Material = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace host
