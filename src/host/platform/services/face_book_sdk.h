#pragma once

#include "base/delegate.h"
#include "base/fields.h"
#include "host/foundation/singleton.h"
#include "sdk/social_login.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace host {

/// What a login or a refresh tells the scripts, as the JSON text of events 13 and 15.
struct FaceBookLoginParam {
    std::string UserId;
    std::string AccToken;
    std::string AccTokenJson;
    std::string ErrorMsg;
    std::string Result;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"UserId", &FaceBookLoginParam::UserId},
                          base::Field{"AccToken", &FaceBookLoginParam::AccToken},
                          base::Field{"AccTokenJson", &FaceBookLoginParam::AccTokenJson},
                          base::Field{"ErrorMsg", &FaceBookLoginParam::ErrorMsg},
                          base::Field{"Result", &FaceBookLoginParam::Result}};
    }
};

/// The scripts' road to the social-login service. Login and refresh results reach them as events
/// 13 (LOGIN_FBREQUEST), 14 (LOGIN_FBREQUEST_ERROR) and 15 (REFRESH_FBTOKEN). The saved user id is
/// plain; the two token preferences are sealed (TokenVault).
///
/// Main thread, except InitStatus, which the service's initialisation answer sets from its own
/// thread. The service's login and refresh answers are brought to the main thread before they
/// touch the preferences or the overlay.
class FaceBookSdk : public Singleton<FaceBookSdk> {
public:
    using GraphCallback = base::Delegate<void(std::shared_ptr<sdk::GraphResult>)>;
    using TextCallback = base::Delegate<void(std::string)>;
    using Callback = base::Delegate<void()>;

    static inline const std::string FBUserId = "FBUserId";
    static inline const std::string FBClientToken = "FBClientToken";
    static inline const std::string FBClientTokenJson = "FBClientTokenJson";
    static inline const std::vector<std::string> Perms{"public_profile", "email", "user_friends"};

    /// 0 not initialised yet, 1 initialised, -1 initialisation failed. No time-out: the service
    /// decides when it is done.
    std::atomic<std::int32_t> InitStatus{0};

    /// The service's application id (16 digits): the deployment's "login"/"appId" unless a script set one.
    static std::string AppID();
    static void SetAppID(std::string appId);

    void CheckInit();
    bool IsInitialized() const;
    bool HasLoggedIn() const;
    bool HasFBUserID() const;
    void ClearLoggedIn();
    /// Shows the top loading overlay and logs in with Perms; nothing before initialisation.
    void Login();
    void RefreshAccessToken();
    void Logout();
    std::optional<sdk::Profile> GetCurrentProfile() const;

    /// Main thread (the service's answers are brought there first). An absent result is a failure.
    void LoginCallBack(const std::optional<sdk::LoginResult>& result);
    void RefreshCallback(const std::optional<sdk::LoginResult>& result);

    /// `method` 0 GET, 1 POST, 2 DELETE. The failure callback runs at once when the service is not
    /// initialised or refuses to send; the result comes on the main thread.
    void GetFBAPI(const std::string& query, std::int32_t method,
                  const std::optional<std::map<std::string, std::string>>& form,
                  const GraphCallback& onSuccess, const TextCallback& onFailed);
    /// Both addresses must be absolute http(s) addresses; anything else fails at once.
    void ShareLink(const std::string& uri, const std::string& title, const std::string& desc,
                   const std::string& picUrl, const TextCallback& onSucceeded, const Callback& onCancelled,
                   const Callback& onFailed);
    std::string GetGraphAPIVersion() const;
    /// -1 does nothing; 3 (tracking authorised) enables, anything else disables.
    void SetAdvertiserTrackingEnabled(std::int32_t status);

    void Destroy() override;

    /// The record's JSON text as a log line may show it: tokens emptied, and cut out of Result.
    static std::string LoggableJson(const FaceBookLoginParam& param);

private:
    void OnInitialized();
    static sdk::SocialLoginService& Service();
    static bool HasService();
};

}  // namespace host
