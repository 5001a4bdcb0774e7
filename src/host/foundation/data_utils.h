#pragma once

#include "host/foundation/json_utils.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace host {

/// The record held under `key` in an object buffer, or nothing when the key is absent or holds
/// something else.
template <class T>
std::shared_ptr<T> HeldRecord(const std::map<std::string, std::any>& buffer, const std::string& key) {
    const auto found = buffer.find(key);
    if (found == buffer.end()) return nullptr;
    const auto* held = std::any_cast<std::shared_ptr<T>>(&found->second);
    return held ? *held : nullptr;
}

class LogInfo;

/// The key-value store: an in-memory object buffer that lives with the process (or until it is
/// cleared) and holds any value, over the engine's persistent preferences. "Set"/"Get" touch the
/// buffer only, "Save"/"Read" the persistent store only, "GetRead" reads buffer, then persistent,
/// then the caller's default, "SetSave" writes both. The persistent store keeps longs as decimal
/// text, bools as 1 and 0, objects as JSON text. Main thread only.
///
/// The buffer holds int and bool as int32_t (a bool as 1 or 0), float, int64_t, std::string, and
/// records as std::shared_ptr<T>. A typed get of a value held as another type, or of an empty
/// value under an int, float, long or bool key, is a TypeError.
class DataUtils {
public:
    static inline std::int32_t Default_Int = 0;
    static inline float Default_Float = 0;
    static inline std::int64_t Default_Long = 0;
    static inline bool Default_Bool = false;
    static inline std::string Default_String;

    /// The buffer; keys compare exactly.
    static std::map<std::string, std::any>& DataBufferDict();

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key);
    static void SaveInt(const std::string& key, std::int32_t value);
    static std::int32_t ReadInt(const std::string& key);
    static std::int32_t GetReadInt(const std::string& key, std::int32_t defaultValue);
    static void SetSaveInt(const std::string& key, std::int32_t value);

    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SaveFloat(const std::string& key, float value);
    static float ReadFloat(const std::string& key);
    static float GetReadFloat(const std::string& key, float defaultValue);
    static void SetSaveFloat(const std::string& key, float value);

    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key);
    static void SaveLong(const std::string& key, std::int64_t value);
    /// Never fails: the empty text, text that is not a decimal integer and an absent key give 0.
    static std::int64_t ReadLong(const std::string& key);
    static std::int64_t GetReadLong(const std::string& key, std::int64_t defaultValue);
    static void SetSaveLong(const std::string& key, std::int64_t value);

    static void SetString(const std::string& key, std::string value);
    /// Default_String for a key that is not buffered.
    static std::string GetString(const std::string& key);
    static void SaveString(const std::string& key, const std::string& value);
    static std::string ReadString(const std::string& key);
    static std::string GetReadString(const std::string& key, const std::string& defaultValue);
    static void SetSaveString(const std::string& key, const std::string& value);

    static void SetBool(const std::string& key, bool value);
    /// True exactly when the held integer is 1.
    static bool GetBool(const std::string& key);
    static void SaveBool(const std::string& key, bool value);
    static bool ReadBool(const std::string& key);
    static bool GetReadBool(const std::string& key, bool defaultValue);
    static void SetSaveBool(const std::string& key, bool value);

    /// Adds or replaces; every typed set goes through here.
    static void SetObject(const std::string& key, std::any value);
    /// The held value, or an empty one.
    static std::any GetObject(const std::string& key);
    /// The held record, or nothing when the key is absent or holds something else.
    template <class T>
    static std::shared_ptr<T> GetObject(const std::string& key) {
        return HeldRecord<T>(DataBufferDict(), key);
    }
    /// Saves the value as JSON text (records by their declared fields).
    template <class T>
    static void SaveObject(const std::string& key, const T& value) {
        SaveString(key, JsonUtils::Serialize(value));
    }
    /// The saved JSON text parsed; null for an absent key. Text that is not JSON is a FormatError.
    static base::Json ReadObject(const std::string& key);
    template <class T>
    static std::shared_ptr<T> ReadObject(const std::string& key) {
        return JsonUtils::Deserialize<T>(ReadString(key));
    }
    /// The current load's funnel record ("LogInfo"), or nothing before the start-up made one.
    static std::shared_ptr<LogInfo> GetLogInfo();

    static bool HasBufferData(const std::string& key);
    static bool HasData(const std::string& key);
    static bool HasAllData(const std::string& key);
    static void DeleteBufferData(const std::string& key);
    static void DeleteData(const std::string& key);
    static void RemoveBufferData(const std::string& key);
    static void ClearBufferDict();
    static void DeleteAllData();
    static void RemoveAllData();

    /// Writes the persistent store to disk now (an IoError reaches the caller), then on Android
    /// commits the app's shared preferences; a failure of that commit is logged, not raised.
    static void SavePlayerPrefs();
};

}  // namespace host
