#pragma once

#include "base/bytes.h"
#include "host/foundation/data_utils.h"
#include "host/net/messages/code_stream.h"
#include "host/net/records/game_info.h"
#include "host/net/records/user_info.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace api {
class ActionResponse;
}

namespace host {

/// The older sibling of DataUtils, kept for the scripts: an object buffer of its own over the same
/// persistent preferences (a key saved through one class reads through the other), holders for
/// the player record, the game configuration and the last raw response, and three defaults of the
/// game. The operations that share a name with DataUtils behave as there, except as noted.
/// Main thread only.
class DataManager {
public:
    static inline std::int32_t Default_Int = 0;
    static inline std::int32_t Default_Long = 0;  // a 32-bit integer, as it always was
    static inline float Default_Float = 0;
    static inline bool Default_Bool = false;
    static inline std::string Default_String;
    static inline base::Bytes RespData;

    /// This class's own buffer, apart from DataUtils'.
    static std::map<std::string, std::any>& DataBufferDict();

    static bool HasBufferData(const std::string& key);
    static void SetObject(const std::string& key, std::any value);
    static std::any GetObject(const std::string& key);
    template <class T>
    static std::shared_ptr<T> GetObject(const std::string& key) {
        return HeldRecord<T>(DataBufferDict(), key);
    }

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key);
    static void SaveInt(const std::string& key, std::int32_t value);
    static std::int32_t ReadInt(const std::string& key);

    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key);
    static void SaveLong(const std::string& key, std::int64_t value);
    /// The saved decimal text; empty or absent is 0. Other text is a FormatError.
    static std::int64_t ReadLong(const std::string& key);

    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SaveFloat(const std::string& key, float value);
    static float ReadFloat(const std::string& key);

    static void SetString(const std::string& key, std::string value);
    static std::string GetString(const std::string& key);
    static void SaveString(const std::string& key, const std::string& value);
    static std::string ReadString(const std::string& key);

    /// The buffer holds a truth value, not an integer: SetInt then GetBool (or the other way
    /// round) is a TypeError.
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key);
    static void SaveBool(const std::string& key, bool value);
    static bool ReadBool(const std::string& key);

    /// JSON by declared member names (CodeStream's mapper).
    template <class T>
    static void SaveObject(const std::string& key, const T& value) {
        SaveString(key, CodeStream::JSONSerliaze(value));
    }
    template <class T>
    static std::shared_ptr<T> ReadObject(const std::string& key) {
        return CodeStream::JSONDeSerliaze<T>(ReadString(key));
    }

    static bool HasSavedData(const std::string& key);
    static void DeleteSavedData(const std::string& key);
    static void DeleteAllSavedData();

    static void SetRespData(base::Bytes respData) { RespData = std::move(respData); }
    static const base::Bytes& GetRespData() { return RespData; }

    std::int64_t GetDefaultUserCoin() const { return 1000000; }
    std::int32_t GetDefaultUserStar() const { return 10; }
    std::int32_t GetDefaultLevelId() const { return 1; }

    static void SetUserInfo(std::shared_ptr<UserInfo> userInfo);
    /// The buffered record (nothing if "UserInfo" holds something else); a new default one,
    /// buffered, when the key is not buffered.
    static std::shared_ptr<UserInfo> GetUserInfo();
    static void SetGameInfo(std::shared_ptr<GameInfo> gameInfo);
    static std::shared_ptr<GameInfo> GetGameInfo();
    /// The player record updated from the response's player message.
    static void UpdateUserData(const api::ActionResponse& actionResponse);
    /// The name of the first slot game with this id; nothing when none has it. Throws
    /// ArgumentError when the game configuration has no common configuration.
    static std::optional<std::string> GetSlotName(std::int64_t slotId);

    /// Empties this buffer, then deletes every saved preference, DataUtils' included.
    static void DeleteGameData();
};

}  // namespace host
