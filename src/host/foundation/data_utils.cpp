/*
 * Two stores sit behind one set of typed calls. Values for the in-memory buffer are wrapped in
 * std::any on the way in and unwrapped by an exact type match on the way out; the persistent calls
 * go straight to the platform's preferences. The combined reads test each store for the key before
 * reading it, so a held zero or empty text still wins over the caller's default. The two stores
 * are not kept in step: a buffer-only set hides the persistent value from combined reads until the
 * buffered key is removed.
 */
#include "host/foundation/data_utils.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/device/java.h"
#include "engine/device/platform.h"
#include "host/foundation/invariant_number.h"
#include "host/platform/log_info.h"

#include <fmt/core.h>

namespace host {
namespace {

engine::Preferences& Store() {
    return engine::Platform::Current().GetPreferences();
}

template <class T>
T Held(const std::string& key, const char* typeName, T fallback) {
    auto& buffer = DataUtils::DataBufferDict();
    const auto found = buffer.find(key);
    if (found == buffer.end()) return fallback;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, which lets the
    // error below name the key. The match is exact, with no numeric conversion: a value set with
    // SetInt and fetched with GetLong is a TypeError.
    if (const auto* value = std::any_cast<T>(&found->second)) return *value;
    throw base::TypeError(fmt::format("the buffered value of \"{}\" is not {}", key, typeName));
}

}  // namespace

std::map<std::string, std::any>& DataUtils::DataBufferDict() {
    // Returned by reference, so callers work on the one shared map, and whatever they write there
    // must use the types the typed gets expect.
    static std::map<std::string, std::any> buffer;
    return buffer;
}

void DataUtils::SetInt(const std::string& key, std::int32_t value) {
    SetObject(key, value);
}
std::int32_t DataUtils::GetInt(const std::string& key) {
    return Held<std::int32_t>(key, "an integer", Default_Int);
}
void DataUtils::SaveInt(const std::string& key, std::int32_t value) {
    Store().SetInt(key, value);
}
std::int32_t DataUtils::ReadInt(const std::string& key) {
    return Store().GetInt(key, 0);
}
std::int32_t DataUtils::GetReadInt(const std::string& key, std::int32_t defaultValue) {
    // The key is looked up first because GetInt alone cannot tell a missing key from a held
    // default. With 0 buffered, 7 saved and a default of 5, the result is 0. A buffered value of
    // another type throws here, even when the persistent store has a usable one.
    if (HasBufferData(key)) return GetInt(key);
    if (HasData(key)) return ReadInt(key);
    return defaultValue;
}
void DataUtils::SetSaveInt(const std::string& key, std::int32_t value) {
    // The buffer changes first, so if the persistent write throws, this process already sees the
    // new value.
    SetInt(key, value);
    SaveInt(key, value);
}

void DataUtils::SetFloat(const std::string& key, float value) {
    SetObject(key, value);
}
float DataUtils::GetFloat(const std::string& key) {
    return Held<float>(key, "a float", Default_Float);
}
void DataUtils::SaveFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
float DataUtils::ReadFloat(const std::string& key) {
    return Store().GetFloat(key, 0);
}
float DataUtils::GetReadFloat(const std::string& key, float defaultValue) {
    if (HasBufferData(key)) return GetFloat(key);
    if (HasData(key)) return ReadFloat(key);
    return defaultValue;
}
void DataUtils::SetSaveFloat(const std::string& key, float value) {
    SetFloat(key, value);
    SaveFloat(key, value);
}

void DataUtils::SetLong(const std::string& key, std::int64_t value) {
    SetObject(key, value);
}
std::int64_t DataUtils::GetLong(const std::string& key) {
    return Held<std::int64_t>(key, "a long integer", Default_Long);
}
void DataUtils::SaveLong(const std::string& key, std::int64_t value) {
    // Decimal text keeps all 64 bits: 5000000000 would not fit the 32-bit integer that SetInt
    // stores.
    Store().SetString(key, std::to_string(value));
}
std::int64_t DataUtils::ReadLong(const std::string& key) {
    // The empty text counts as "0".
    return ParseInvariant<std::int64_t>(Store().GetString(key, "")).value_or(0);
}
std::int64_t DataUtils::GetReadLong(const std::string& key, std::int64_t defaultValue) {
    if (HasBufferData(key)) return GetLong(key);
    if (HasData(key)) return ReadLong(key);
    return defaultValue;
}
void DataUtils::SetSaveLong(const std::string& key, std::int64_t value) {
    SetLong(key, value);
    SaveLong(key, value);
}

void DataUtils::SetString(const std::string& key, std::string value) {
    // The parameter is a std::string, so that is the type the buffer holds. A character pointer
    // passed directly to SetObject would be held as a pointer and fail in GetString.
    SetObject(key, std::move(value));
}
std::string DataUtils::GetString(const std::string& key) {
    const auto found = DataBufferDict().find(key);
    // An empty value under a text key reads as the empty text, as a missing one does.
    if (found == DataBufferDict().end() || !found->second.has_value()) return Default_String;
    return Held<std::string>(key, "a text", Default_String);
}
void DataUtils::SaveString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
std::string DataUtils::ReadString(const std::string& key) {
    return Store().GetString(key, "");
}
std::string DataUtils::GetReadString(const std::string& key, const std::string& defaultValue) {
    if (HasBufferData(key)) return GetString(key);
    if (HasData(key)) return ReadString(key);
    return defaultValue;
}
void DataUtils::SetSaveString(const std::string& key, const std::string& value) {
    SetString(key, value);
    SaveString(key, value);
}

void DataUtils::SetBool(const std::string& key, bool value) {
    // Held as int32_t on purpose: GetBool asks for that type, and a plain bool in the buffer would
    // be a TypeError there. GetInt on the same key gives 1 or 0.
    SetObject(key, std::int32_t{value ? 1 : 0});
}
bool DataUtils::GetBool(const std::string& key) {
    // Tested here so that a missing key gives Default_Bool, which can be changed; the integer
    // fallback in the next line could not carry it.
    if (!HasBufferData(key)) return Default_Bool;
    return Held<std::int32_t>(key, "an integer", 0) == 1;
}
void DataUtils::SaveBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
bool DataUtils::ReadBool(const std::string& key) {
    return Store().GetInt(key, 0) == 1;
}
bool DataUtils::GetReadBool(const std::string& key, bool defaultValue) {
    if (HasBufferData(key)) return GetBool(key);
    if (HasData(key)) return ReadBool(key);
    return defaultValue;
}
void DataUtils::SetSaveBool(const std::string& key, bool value) {
    SetBool(key, value);
    SaveBool(key, value);
}

void DataUtils::SetObject(const std::string& key, std::any value) {
    // An empty value still creates the entry, so HasBufferData is then true for the key and
    // combined reads do not go on to the persistent store.
    DataBufferDict()[key] = std::move(value);
}

std::any DataUtils::GetObject(const std::string& key) {
    const auto found = DataBufferDict().find(key);
    // The caller gets a copy of the held value. For a record that is a copy of the shared pointer,
    // so both still refer to the same object.
    return found == DataBufferDict().end() ? std::any() : found->second;
}

std::shared_ptr<LogInfo> DataUtils::GetLogInfo() {
    // The record is shared with the buffer, so changes made through the result are seen by later
    // callers. Clearing the buffer drops the buffer's reference, but pointers already handed out
    // stay valid.
    return GetObject<LogInfo>("LogInfo");
}

base::Json DataUtils::ReadObject(const std::string& key) {
    return JsonUtils::Deserialize(ReadString(key));
}

bool DataUtils::HasBufferData(const std::string& key) {
    return DataBufferDict().contains(key);
}
bool DataUtils::HasData(const std::string& key) {
    return Store().HasKey(key);
}
bool DataUtils::HasAllData(const std::string& key) {
    return HasBufferData(key) || HasData(key);
}
void DataUtils::DeleteBufferData(const std::string& key) {
    DataBufferDict().erase(key);
}
void DataUtils::DeleteData(const std::string& key) {
    Store().DeleteKey(key);
}
void DataUtils::RemoveBufferData(const std::string& key) {
    // Removes the key from both stores, unlike DeleteBufferData, after which a combined read can
    // still find the persistent value.
    DeleteBufferData(key);
    DeleteData(key);
}
void DataUtils::ClearBufferDict() {
    DataBufferDict().clear();
}
void DataUtils::DeleteAllData() {
    Store().DeleteAll();
}
void DataUtils::RemoveAllData() {
    ClearBufferDict();
    DeleteAllData();
}

void DataUtils::SavePlayerPrefs() {
    auto& platform = engine::Platform::Current();
    // This stands outside the try block: when it throws, the Android commit below is not
    // attempted.
    platform.GetPreferences().Save();
    if (platform.Profile().platform != engine::RuntimePlatform::Android) return;
    try {
        // A fresh class handle for this call, released when it ends.
        const auto client = engine::FindJavaClass("com.vello3d.player.PlatformClient");
        const bool flag =
            engine::JavaAs<bool>(client->Call("CommitSharedPreference", {}), "CommitSharedPreference");
        base::log::Info("DataUtils SavePlayerPrefs CommitSharedPreference Flag: {}", flag ? "True" : "False");
    } catch (const std::exception& e) {
        base::log::Error("DataUtils SavePlayerPrefs Exception: {}", e.what());
    }
}

}  // namespace host
