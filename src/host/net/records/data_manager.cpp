/*
 * Keeps typed values in one process-wide map of std::any and passes their saved counterparts on to
 * DataUtils. Set and Get work on the map, Save and Read on the preferences, and no method copies
 * from one to the other, so a value that must survive a restart needs its own Save call. The
 * player record and the game configuration live in the same map under fixed keys and are created
 * on first demand.
 */
#include "host/net/records/data_manager.h"

#include "api/game_server.pb.h"
#include "base/error.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/invariant_number.h"
#include "host/net/records/data_keys.h"

#include <fmt/core.h>

namespace host {
namespace {

// The stored type must be exactly T, since any_cast converts nothing: a number put in by SetInt
// and asked for by GetLong is a TypeError, not a widened value. The fallback covers an absent key
// alone.
template <class T>
T Held(const std::string& key, const char* typeName, T fallback) {
    auto& buffer = DataManager::DataBufferDict();
    const auto found = buffer.find(key);
    if (found == buffer.end()) return fallback;
    // The pointer form of any_cast gives null on a mismatch instead of throwing bad_any_cast,
    // which lets the error name the key.
    if (const auto* value = std::any_cast<T>(&found->second)) return *value;
    throw base::TypeError(fmt::format("the buffered value of \"{}\" is not {}", key, typeName));
}

// Presence of the key decides, not the type behind it, so an entry of another type is left in
// place. A new record is buffered before it is returned: buffer and caller then share one object.
template <class T>
std::shared_ptr<T> HeldOrCreated(std::string_view key) {
    const std::string name(key);
    if (DataManager::HasBufferData(name)) return DataManager::GetObject<T>(name);
    auto record = T::Create();
    DataManager::SetObject(name, record);
    return record;
}

}  // namespace

std::map<std::string, std::any>& DataManager::DataBufferDict() {
    // Built on the first call, so it also works during static initialisation.
    static std::map<std::string, std::any> buffer;
    return buffer;
}

bool DataManager::HasBufferData(const std::string& key) {
    return DataBufferDict().contains(key);
}
void DataManager::SetObject(const std::string& key, std::any value) {
    // Replaces an earlier value whatever its type, so the last setter decides which getter works.
    DataBufferDict()[key] = std::move(value);
}
std::any DataManager::GetObject(const std::string& key) {
    const auto found = DataBufferDict().find(key);
    return found == DataBufferDict().end() ? std::any() : found->second;
}

void DataManager::SetInt(const std::string& key, std::int32_t value) {
    SetObject(key, value);
}
std::int32_t DataManager::GetInt(const std::string& key) {
    return Held<std::int32_t>(key, "an integer", Default_Int);
}
void DataManager::SaveInt(const std::string& key, std::int32_t value) {
    DataUtils::SaveInt(key, value);
}
std::int32_t DataManager::ReadInt(const std::string& key) {
    return DataUtils::ReadInt(key);
}

void DataManager::SetLong(const std::string& key, std::int64_t value) {
    SetObject(key, value);
}
std::int64_t DataManager::GetLong(const std::string& key) {
    // T is spelled out because deduction from Default_Long would pick 32 bits.
    return Held<std::int64_t>(key, "a long integer", Default_Long);
}
void DataManager::SaveLong(const std::string& key, std::int64_t value) {
    DataUtils::SaveLong(key, value);
}
std::int64_t DataManager::ReadLong(const std::string& key) {
    // Relies on SaveLong leaving decimal text under the key: "42" gives 42, "4x" throws.
    const std::string text = DataUtils::ReadString(key);
    if (text.empty()) return 0;
    if (const auto value = ParseInvariant<std::int64_t>(text)) return *value;
    throw base::FormatError(fmt::format("the saved value of \"{}\" is not a decimal integer: {}", key, text));
}

void DataManager::SetFloat(const std::string& key, float value) {
    SetObject(key, value);
}
float DataManager::GetFloat(const std::string& key) {
    return Held<float>(key, "a float", Default_Float);
}
void DataManager::SaveFloat(const std::string& key, float value) {
    DataUtils::SaveFloat(key, value);
}
float DataManager::ReadFloat(const std::string& key) {
    return DataUtils::ReadFloat(key);
}

void DataManager::SetString(const std::string& key, std::string value) {
    SetObject(key, std::move(value));
}
std::string DataManager::GetString(const std::string& key) {
    const auto found = DataBufferDict().find(key);
    // An empty std::any counts as absent for text; Held would throw for it.
    if (found == DataBufferDict().end() || !found->second.has_value()) return Default_String;
    return Held<std::string>(key, "a text", Default_String);
}
void DataManager::SaveString(const std::string& key, const std::string& value) {
    DataUtils::SaveString(key, value);
}
std::string DataManager::ReadString(const std::string& key) {
    return DataUtils::ReadString(key);
}

void DataManager::SetBool(const std::string& key, bool value) {
    SetObject(key, value);
}
bool DataManager::GetBool(const std::string& key) {
    return Held<bool>(key, "a truth value", Default_Bool);
}
void DataManager::SaveBool(const std::string& key, bool value) {
    DataUtils::SaveBool(key, value);
}
bool DataManager::ReadBool(const std::string& key) {
    return DataUtils::ReadBool(key);
}

bool DataManager::HasSavedData(const std::string& key) {
    return DataUtils::HasData(key);
}
void DataManager::DeleteSavedData(const std::string& key) {
    DataUtils::DeleteData(key);
}
void DataManager::DeleteAllSavedData() {
    DataUtils::DeleteAllData();
}

void DataManager::SetUserInfo(std::shared_ptr<UserInfo> userInfo) {
    SetObject(std::string(DataKey::UserInfo), std::move(userInfo));
}
std::shared_ptr<UserInfo> DataManager::GetUserInfo() {
    return HeldOrCreated<UserInfo>(DataKey::UserInfo);
}
void DataManager::SetGameInfo(std::shared_ptr<GameInfo> gameInfo) {
    SetObject(std::string(DataKey::GameInfo), std::move(gameInfo));
}
std::shared_ptr<GameInfo> DataManager::GetGameInfo() {
    return HeldOrCreated<GameInfo>(DataKey::GameInfo);
}

void DataManager::UpdateUserData(const api::ActionResponse& actionResponse) {
    const auto user = GetUserInfo();
    // A missing record was just created, so null means an entry without a usable record.
    if (!user) throw base::TypeError("the buffered \"UserInfo\" is not a player record");
    user->Update(actionResponse.user());
}

std::optional<std::string> DataManager::GetSlotName(std::int64_t slotId) {
    const auto game = GetGameInfo();
    if (!game || !game->Common)
        throw base::ArgumentError("the game configuration has no common configuration");
    // Null entries are skipped. A slot with an empty name gives an empty string, distinct from
    // nullopt for an unknown id.
    for (const auto& slot : game->Common->SlotConfigList)
        if (slot && slot->SlotId == slotId) return slot->SlotName;
    return std::nullopt;
}

void DataManager::DeleteGameData() {
    // Records still held elsewhere outlive this; the next GetUserInfo buffers a new default one.
    DataBufferDict().clear();
    DataUtils::DeleteAllData();
}

}  // namespace host
