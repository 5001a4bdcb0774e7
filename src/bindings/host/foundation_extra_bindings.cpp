// Seeded random and number texts, time helpers, request tokens, the network status and the
// build's server addresses.
#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/date_time.h"
#include "host/foundation/gold_counter.h"
#include "host/foundation/script_handles.h"
#include "host/foundation/time_utils.h"
#include "host/foundation/tools.h"
#include "host/net/net_class.h"
#include "host/net/token_tool.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using host::DateTime;
using host::DateTimeUtils;
using host::GoldCounter;
using host::NetClass;
using host::NetStatus;
using host::TimeUtils;
using host::TokenKey;
using host::TokenTool;
using host::Tools;
using Any = std::any;
using AnyList = std::optional<std::vector<std::any>>;

// Scripts call the conversions on the instance too: the same function with the object first.
template <auto F>
struct OnInstance;
template <class R, class... A, R (*F)(A...)>
struct OnInstance<F> {
    static R Call(TimeUtils&, A... arguments) { return F(arguments...); }
};

std::string DateText(const DateTime& date) {
    return date.ToString();
}
std::shared_ptr<TimeUtils> TimeInstance() {
    return TimeUtils::InstancePtr();
}
void DestroyTime(TimeUtils& time) {
    time.Destroy();
}
bool LockDefault(TimeUtils& time) {
    return time.LockPublicCD();
}
bool LockFor(TimeUtils& time, float coolDown) {
    return time.LockPublicCD(coolDown);
}

std::optional<std::string> NumSubString(std::optional<std::string> text) {
    return Tools::GetNumSubString(text ? std::optional<std::string_view>(*text) : std::nullopt);
}
Any RandItem(const std::vector<Any>& items) {
    return Tools::GetRandItem(items);
}
bool ListIsNullOrEmpty(AnyList list) {
    return !list || list->empty();
}
// Dictionaries arrive as tables with keys of any kind, numbers included.
bool DictIsNullOrEmpty(lua_State* L, const lua::Reference& dict) {
    if (dict.IsNil()) return true;
    if (dict.Type() != LUA_TTABLE) throw base::TypeError("a table expected");
    dict.Push(L);
    lua_pushnil(L);
    const bool empty = lua_next(L, -2) == 0;
    lua_pop(L, empty ? 1 : 3);
    return empty;
}
// Numbers and texts are found by value, objects by identity (every handle of an object is the
// same object): the scripts' own equality.
std::int32_t FindItemIndex(lua_State* L, const std::vector<lua::Reference>& items,
                           const lua::Reference& item) {
    item.Push(L);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Push(L);
        const bool same = lua_compare(L, -1, -2, LUA_OPEQ) != 0;
        lua_pop(L, 1);
        if (same) {
            lua_pop(L, 1);
            return static_cast<std::int32_t>(i);
        }
    }
    lua_pop(L, 1);
    return -1;
}
bool Contains(lua_State* L, const std::vector<lua::Reference>& items, const lua::Reference& item) {
    return FindItemIndex(L, items, item) >= 0;
}
// The key's value, of whatever kind the key is; nil when absent, a table having no value type
// whose default could stand in.
lua::Reference TryGet(lua_State* L, const lua::Reference& dict, const lua::Reference& key) {
    if (dict.Type() != LUA_TTABLE) throw base::TypeError("a table expected");
    dict.Push(L);
    key.Push(L);
    lua_gettable(L, -2);
    auto value = lua::Reference::At(L, -1);
    lua_pop(L, 2);
    return value;
}
std::shared_ptr<host::SeededRandom> Generator() {
    return Tools::URand;
}
std::vector<Any> ShallowCopy(std::vector<Any> items) {
    return items;
}
// The coin counters run on the label itself, so a counter ends with its label; the script gets
// the routine and may wait on it.
engine::RoutineHandle StartCounter(engine::Label& label, GoldCounter counter) {
    auto setText = [target = engine::Handle<engine::Label>(&label)](const std::string& text) {
        if (auto* shown = target.TryGet()) shown->SetText(text);
    };
    return label.StartRoutine(GoldCounter::Run(std::move(setText), counter));
}
engine::RoutineHandle ChangeGoldFromLabel(engine::Label& label, std::int64_t endNum, bool isStart,
                                          float timer) {
    return StartCounter(label, GoldCounter::Travel(label.Text(), endNum, isStart, timer));
}
engine::RoutineHandle ChangeGoldUpward(engine::Label& label, std::int64_t startNum, std::int64_t endNum,
                                       float timer) {
    label.Owner().SetActive(true);
    return StartCounter(label, GoldCounter::Rise(startNum, endNum, timer));
}

std::string Token() {
    return TokenTool::GetToken();
}
std::string TokenOf(const std::string& key) {
    return TokenTool::GetToken(key);
}
std::string Refresh() {
    return TokenTool::RefreshToken();
}
std::string RefreshOf(const std::string& key) {
    return TokenTool::RefreshToken(key);
}
void Register(const std::string& key) {
    TokenTool::RegisterToken(key);
}

}  // namespace

void BindFoundationExtras(lua::Namespace& host) {
    host.Class<DateTime>("DateTime")
        .Field<&DateTime::Ticks>("Ticks")
        .Property<&DateTime::Year>("Year")
        .Property<&DateTime::Month>("Month")
        .Property<&DateTime::Day>("Day")
        .Property<&DateTime::Hour>("Hour")
        .Property<&DateTime::Minute>("Minute")
        .Property<&DateTime::Second>("Second")
        .Property<&DateTime::Millisecond>("Millisecond")
        .Static<&DateTime::FromFields>("FromFields")
        .Method<&DateText>("ToString")
        .MetaMethod<&DateText>("__tostring");

    using D = DateTimeUtils;
    host.Class<DateTimeUtils>("DateTimeUtils")
        .Static<&D::GetCurrentMillSeconds>("GetCurrentMillSeconds")
        .Static<&D::GetUnixTimeMilliseconds>("GetUnixTimeMilliseconds")
        .Static<&D::GetUnixTimeSeconds>("GetUnixTimeSeconds")
        .Static<&D::TimeZoneToDate>("TimeZoneToDate")
        .Static<&D::AddDays>("AddDays")
        .Static<&D::AddHours>("AddHours")
        .Static<&D::AddSeconds>("AddSeconds")
        .Static<&D::DateUtcNowToTimeZone>("DateUtcNowToTimeZone")
        .Static<&D::DateNowToTimeZone>("DateNowToTimeZone")
        .Static<&D::DateToTimeZone>("DateToTimeZone")
        .Static<&D::TimeStringToDate>("TimeStringToDate")
        .Static<&D::FormatDateNow>("FormatDateNow")
        .Static<&D::FormatSeconds>("FormatSeconds")
        .Static<&D::FormatHourSeconds>("FormatHourSeconds");

    host.Class<TimeUtils>("TimeUtils")
        .StaticProperty<&TimeInstance>("Instance")
        .Static<&TimeInstance>("GetInstance")
        .Method<&DestroyTime>("Destroy")
        .StaticProperty<&TimeUtils::CoolDown>("CoolDown")
        .StaticProperty<&TimeUtils::PubCD>("PubCD")
        .Method<&OnInstance<&D::GetCurrentMillSeconds>::Call>("GetCurrentMillSeconds")
        .Method<&OnInstance<&D::TimeZoneToDate>::Call>("TimeZoneToDate")
        .Method<&OnInstance<&D::DateUtcNowToTimeZone>::Call>("DateUtcNowToTimeZone")
        .Method<&OnInstance<&D::DateNowToTimeZone>::Call>("DateNowToTimeZone")
        .Method<&OnInstance<&D::DateToTimeZone>::Call>("DateToTimeZone")
        .Method<&OnInstance<&D::TimeStringToDate>::Call>("TimeStringToDate")
        .Method<&OnInstance<&D::FormatSeconds>::Call>("FormatSeconds")
        .Method<&OnInstance<&D::FormatHourSeconds>::Call>("FormatHourSeconds")
        .Method<&LockFor, &LockDefault>("LockPublicCD")
        .Static<&TimeUtils::GetLockPubCD>("GetLockPubCD");

    host.Class<host::SeededRandom>("SeededRandom")
        .Method<&host::SeededRandom::Range>("Range")
        .Method<&host::SeededRandom::NextDouble>("NextDouble")
        .Method<&host::SeededRandom::NextFloat>("NextFloat");
    host.Class<Tools>("Tools")
        .StaticProperty<&Tools::RandSeed>("RandSeed")
        .StaticProperty<&Generator>("URand")
        .Constant("pattern", std::string(Tools::pattern))
        .Static<&Tools::InitRand>("InitRand")
        .Static<&Tools::Range>("Range")
        .Static<static_cast<float (*)(float, float)>(&Tools::Value), static_cast<float (*)()>(&Tools::Value)>(
            "Value")
        .Static<&Tools::Roll>("Roll")
        .Static<&RandItem>("GetRandItem")
        .Static<&Tools::GenerateRandArray>("GenerateRandArray")
        .Static<&Tools::GetRandIndex>("GetRandIndex")
        .Static<&Tools::ToV2>("ToV2")
        .Static<&Tools::String2Color>("String2Color")
        .Static<&Tools::Color2String>("Color2String")
        .Static<&Tools::Rotate>("Rotate")
        .Static<&Tools::FloatEquals>("FloatEquals")
        .Static<&Tools::FloatZero>("FloatZero")
        .Static<&Tools::GetIntNumBits>("GetIntNumBits")
        .Static<&NumSubString>("GetNumSubString")
        .Static<&ListIsNullOrEmpty>("ListIsNullOrEmpty")
        .Static<&DictIsNullOrEmpty>("DictIsNullOrEmpty")
        .Static<&Contains>("Contains")
        .Static<&FindItemIndex>("FindItemIndex")
        .Static<&ShallowCopy>("ShallowCopy")
        .Static<&TryGet>("TryGet")
        .Static<&Tools::Int2Thousand>("Int2Thousand")
        .Static<&Tools::Int2ThousandStr>("Int2ThousandStr")
        .Static<&Tools::GetKMBTFormatString>("GetKMBTFormatString")
        .Static<&Tools::GetThousandFormatString>("GetThousandFormatString")
        .Static<&Tools::HasEmoji>("HasEmoji")
        .Static<&Tools::ClearEmoji>("ClearEmoji")
        .Static<&ChangeGoldFromLabel, &ChangeGoldUpward>("ChangeGold")
        .Static<&Tools::GetPlatformVersion>("GetPlatformVersion")
        .Static<&Tools::ChangeToBigInteger>("ChangeToBigInteger");

    host.Class<TokenKey>("TokenKey")
        .Constant("Normal", std::string(TokenKey::Normal))
        .Constant("GameLoad", std::string(TokenKey::GameLoad))
        .Constant("NetError", std::string(TokenKey::NetError))
        .Constant("ErrorDirectory", std::string(TokenKey::ErrorDirectory))
        .Constant("Payment", std::string(TokenKey::Payment))
        .Constant("EnterGame", std::string(TokenKey::EnterGame))
        .Constant("Download", std::string(TokenKey::Download))
        .Constant("RequestId", std::string(TokenKey::RequestId));
    host.Class<TokenTool>("TokenTool")
        .Constant("PoolSize", TokenTool::PoolSize)
        .Static<&TokenTool::InitToken>("InitToken")
        .Static<&Register>("RegisterToken")
        .Static<&Token, &TokenOf>("GetToken")
        .Static<&Refresh, &RefreshOf>("RefreshToken")
        .Static<&TokenTool::Get32BitToken>("Get32BitToken");

    host.Enum<NetStatus>(
        "NetStatus", {{"None", NetStatus::None}, {"WiFi", NetStatus::WiFi}, {"Mobile", NetStatus::Mobile}});
    host.Class<NetClass>("NetClass")
        .Constant("SENDMSGERROR", NetClass::SENDMSGERROR)
        .Static<&NetClass::CheckNetworkStatus>("CheckNetworkStatus");
}

}  // namespace bindings
