#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace api {
enum Platform : int;
class LoginResponse;
}  // namespace api

namespace host {

/// One login with the game server: the platform, the game token, the server's time and the
/// message offset that numbers the requests after it.
class LoginInfo {
public:
    static std::shared_ptr<LoginInfo> Create();
    /// An empty token is kept as "0".
    void Update(const api::LoginResponse& response);

    api::Platform GetGamePlatForm() const { return GamePlatForm; }
    void SetGamePlatForm(api::Platform platform) { GamePlatForm = platform; }
    const std::string& GetGameToken() const { return GameToken; }
    void SetGameToken(std::string token) { GameToken = std::move(token); }
    std::int64_t GetCurServerTime() const { return CurServerTime; }
    void SetCurServerTime(std::int64_t time) { CurServerTime = time; }

    /// The next offset: one more than the last, which it becomes.
    std::int64_t GetGameMsgOffset() { return ++GameMsgOffset; }
    void SetGameMsgOffset(std::int64_t offset) { GameMsgOffset = offset; }

private:
    api::Platform GamePlatForm{};  // Android
    std::string GameToken;
    std::int64_t CurServerTime = 0;
    std::int64_t GameMsgOffset = 0;
};

/// The three load times that the login log reports.
struct LoginLogResult {
    std::int64_t Lt = 0;
    std::int64_t Llt = 0;
    std::int64_t Slt = 0;

    static std::shared_ptr<LoginLogResult> Create(std::int64_t lt, std::int64_t llt, std::int64_t slt);
};

struct LoginManager {
    std::shared_ptr<LoginInfo> UserLoginInfo;
    std::shared_ptr<LoginLogResult> LogResult;
    bool HasSendLoginLog = false;

    /// iOS on the App Store build, Android everywhere else.
    static api::Platform GetGameProtoPlatform();
};

}  // namespace host
