#include "api/features.pb.h"
#include "api/game_config.pb.h"
#include "api/game_server.pb.h"
#include "api/player.pb.h"
#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/net/messages/catalogue.h"
#include "host/net/records/data_keys.h"
#include "host/net/records/data_manager.h"
#include "lua/big_integer_convert.h"
#include "lua/message_convert.h"

namespace bindings {
namespace {

using namespace host;

// Messages the scripts may leave out (nil) are optional here; the C++ operations take them whole.
void UpdateCommon(GameInfo& game, std::optional<api::CommonConfig> message) {
    if (message) game.UpdateCommon(*message);
}
void UpdateFeature(GameInfo& game, std::optional<api::FeaturesData> message) {
    if (message) game.UpdateFeature(*message);
}
void UpdateAll(GameInfo& game, const api::GameInfo& message, std::optional<api::CommonConfig> common,
               std::optional<api::FeaturesData> features) {
    game.Update(message);
    UpdateCommon(game, std::move(common));
    UpdateFeature(game, std::move(features));
}

// Objects from scripts are saved as JSON text and read back as a plain value tree.
void SaveObject(const std::string& key, const SerializedJson& value) {
    DataManager::SaveString(key, value.text);
}
base::Json ReadObject(const std::string& key) {
    const std::string text = DataManager::ReadString(key);
    return text.empty() ? base::Json() : base::ParseJson(text, key);
}
void SetRespData(const std::string& bytes) {
    DataManager::SetRespData(base::ToBytes(bytes));
}
std::string GetRespData() {
    return std::string(base::AsText(DataManager::GetRespData()));
}
DataManager MakeDataManager() {
    return {};
}

/// A record with `Create()` and `Update(message)`.
template <class T>
void BindRecord(lua::Namespace& host, std::string_view name) {
    host.Class<T>(name).Fields().template Static<&T::Create>("Create").template Method<&T::Update>("Update");
}

/// A record built from its message in one step.
template <class T>
void BindBuiltRecord(lua::Namespace& host, std::string_view name) {
    host.Class<T>(name).Fields().template Static<&T::Create>("Create");
}

void BindPlayer(lua::Namespace& host) {
    host.Class<UserInfo>("UserInfo")
        .Fields()
        .Static<&UserInfo::Create>("Create")
        .Method<&UserInfo::Update>("Update")
        .Method<&UserInfo::GetId>("GetId")
        .Method<&UserInfo::GetUdid>("GetUdid")
        .Method<&UserInfo::GetCoin>("GetCoin")
        .Method<&UserInfo::GetBigIntCoin>("GetBigIntCoin")
        .Method<&UserInfo::GetLevel>("GetLevel")
        .Method<&UserInfo::GetAvatar>("GetAvatar")
        .Method<&UserInfo::GetNick>("GetNick")
        .Method<&UserInfo::GetExtra>("GetExtra")
        .Method<&UserInfo::GetDisplayUid>("GetDisplayUid")
        .Method<&UserInfo::GetSlotData>("GetSlotData")
        .Method<&UserInfo::GetMaterial>("GetMaterial")
        .Method<&UserInfo::IsCurrentUser>("IsCurrentUser")
        .Method<&UserInfo::SetCoin>("SetCoin")
        .Method<&UserInfo::AddCoin>("AddCoin")
        .Method<&UserInfo::ReduceCoin>("ReduceCoin")
        .Method<&UserInfo::AddBigIntCoin>("AddBigIntCoin")
        .Method<&UserInfo::ReduceBigIntCoin>("ReduceBigIntCoin")
        .Method<&UserInfo::SetLevel>("SetLevel")
        .Method<&UserInfo::AddLevel>("AddLevel")
        .Method<&UserInfo::SetAvatar>("SetAvatar")
        .Method<&UserInfo::SetNick>("SetNick")
        .Method<&UserInfo::SetExtra>("SetExtra")
        .Method<&UserInfo::SetDisplayUid>("SetDisplayUid")
        .Method<&UserInfo::SetSlotData>("SetSlotData")
        .Method<&UserInfo::SetMaterial>("SetMaterial")
        .Method<&UserInfo::AddMaterial>("AddMaterial")
        .Method<&UserInfo::ReduceMaterial>("ReduceMaterial");
    WritableAsJson<UserInfo>();

    host.Class<DataKey>("DataKey")
        .Constant("UserInfo", std::string(DataKey::UserInfo))
        .Constant("GameInfo", std::string(DataKey::GameInfo))
        .Constant("SlotInfo", std::string(DataKey::SlotInfo));
    host.Class<DataBaseKey>("DataBaseKey")
        .Constant("AccessToken", std::string(DataBaseKey::AccessToken))
        .Constant("PlatInfo", std::string(DataBaseKey::PlatInfo))
        .Constant("LogInfo", std::string(DataBaseKey::LogInfo))
        .Constant("LangType", std::string(DataBaseKey::LangType));
}

void BindGameConfiguration(lua::Namespace& host) {
    // Children before the records that hold them, so that every field's type is known.
    BindBuiltRecord<ConfigItem>(host, "ConfigItem");
    BindBuiltRecord<BuffItem>(host, "BuffItem");
    BindBuiltRecord<Item>(host, "Item");
    BindBuiltRecord<ShopItem>(host, "ShopItem");
    BindBuiltRecord<SlotConfig>(host, "SlotConfig");
    BindRecord<ShopTag>(host, "ShopTag");
    BindRecord<ShopCoinsConfig>(host, "ShopCoinsConfig");
    BindRecord<ShopConfig>(host, "ShopConfig");
    BindRecord<CommonConfig>(host, "CommonConfig");
    BindRecord<MissionTaskConfig>(host, "MissionTaskConfig");
    BindRecord<DailyGiftsReward>(host, "DailyGiftsReward");
    BindRecord<DailyGiftsData>(host, "DailyGiftsData");
    BindRecord<BuildingTask>(host, "BuildingTask");
    BindRecord<CofferData>(host, "CofferData");
    BindRecord<BuildingData>(host, "BuildingData");
    BindRecord<BlastJackpot>(host, "BlastJackpot");
    BindRecord<BlastPanelDetail>(host, "BlastPanelDetail");
    BindRecord<Blast>(host, "Blast");
    BindRecord<BattlePassBuyConfig>(host, "BattlePassBuyConfig");
    BindRecord<BattlePassLevelRewardConfig>(host, "BattlePassLevelRewardConfig");
    BindRecord<BattlePassLevelConfig>(host, "BattlePassLevelConfig");
    BindRecord<BattlePassExtraConfig>(host, "BattlePassExtraConfig");
    BindRecord<BattlePassConfig>(host, "BattlePassConfig");
    BindRecord<FeaturesData>(host, "FeaturesData");
    host.Class<GameInfo>("GameInfo")
        .Fields()
        .Static<&GameInfo::Create>("Create")
        .Method<&GameInfo::Update>("Update")
        .Method<&UpdateCommon>("UpdateCommon")
        .Method<&UpdateFeature>("UpdateFeature")
        .Method<&UpdateAll>("UpdateAll");
    WritableAsJson<GameInfo>();
}

void BindDataManager(lua::Namespace& host) {
    using D = DataManager;
    host.Class<DataManager>("DataManager")
        .Constructor<&MakeDataManager>()
        .StaticProperty<&D::Default_Int>("Default_Int")
        .StaticProperty<&D::Default_Long>("Default_Long")
        .StaticProperty<&D::Default_Float>("Default_Float")
        .StaticProperty<&D::Default_Bool>("Default_Bool")
        .StaticProperty<&D::Default_String>("Default_String")
        .StaticProperty<&D::DataBufferDict>("DataBufferDict")
        .StaticProperty<&GetRespData, &SetRespData>("RespData")
        .Static<&D::HasBufferData>("HasBufferData")
        .Static<&D::SetObject>("SetObject")
        .Static<static_cast<std::any (*)(const std::string&)>(&D::GetObject)>("GetObject")
        .Static<&D::SetInt>("SetInt")
        .Static<&D::GetInt>("GetInt")
        .Static<&D::SaveInt>("SaveInt")
        .Static<&D::ReadInt>("ReadInt")
        .Static<&D::SetLong>("SetLong")
        .Static<&D::GetLong>("GetLong")
        .Static<&D::SaveLong>("SaveLong")
        .Static<&D::ReadLong>("ReadLong")
        .Static<&D::SetFloat>("SetFloat")
        .Static<&D::GetFloat>("GetFloat")
        .Static<&D::SaveFloat>("SaveFloat")
        .Static<&D::ReadFloat>("ReadFloat")
        .Static<&D::SetString>("SetString")
        .Static<&D::GetString>("GetString")
        .Static<&D::SaveString>("SaveString")
        .Static<&D::ReadString>("ReadString")
        .Static<&D::SetBool>("SetBool")
        .Static<&D::GetBool>("GetBool")
        .Static<&D::SaveBool>("SaveBool")
        .Static<&D::ReadBool>("ReadBool")
        .Static<&SaveObject>("SaveObject")
        .Static<&ReadObject>("ReadObject")
        .Static<&D::HasSavedData>("HasSavedData")
        .Static<&D::DeleteSavedData>("DeleteSavedData")
        .Static<&D::DeleteAllSavedData>("DeleteAllSavedData")
        .Static<&SetRespData>("SetRespData")
        .Static<&GetRespData>("GetRespData")
        .Method<&D::GetDefaultUserCoin>("GetDefaultUserCoin")
        .Method<&D::GetDefaultUserStar>("GetDefaultUserStar")
        .Method<&D::GetDefaultLevelId>("GetDefaultLevelId")
        .Static<&D::SetUserInfo>("SetUserInfo")
        .Static<&D::GetUserInfo>("GetUserInfo")
        .Static<&D::SetGameInfo>("SetGameInfo")
        .Static<&D::GetGameInfo>("GetGameInfo")
        .Static<&D::UpdateUserData>("UpdateUserData")
        .Static<&D::GetSlotName>("GetSlotName")
        .Static<&D::DeleteGameData>("DeleteGameData");
}

}  // namespace

void BindRecords(lua::Namespace& host) {
    // Links every catalogue file in, so that the "pb" module knows each type by name.
    host::MessageCatalogue();
    BindPlayer(host);
    BindGameConfiguration(host);
    BindDataManager(host);
}

}  // namespace bindings
