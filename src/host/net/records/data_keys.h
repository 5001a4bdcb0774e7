#pragma once

#include <string_view>

namespace host {

/// Keys of the legacy store's object buffer.
struct DataKey {
    static constexpr std::string_view UserInfo = "UserInfo";
    static constexpr std::string_view GameInfo = "GameInfo";
    static constexpr std::string_view SlotInfo = "SlotInfo";
};

/// Keys of the preferences store's buffer and of saved preferences.
struct DataBaseKey {
    static constexpr std::string_view AccessToken = "AccessToken";
    static constexpr std::string_view PlatInfo = "PlatInfo";
    static constexpr std::string_view LogInfo = "LogInfo";
    static constexpr std::string_view LangType = "LanguageType";
};

}  // namespace host
