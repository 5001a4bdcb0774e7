#pragma once

#include "base/delegate.h"
#include "host/foundation/singleton.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

/// The customer-support wrapper: initialisation and login with up to three attempts each, the
/// support screen by entrance id, the user's data and language, and unread counts handed to the
/// scripts. Made on first use. Main thread: the service's answers arrive on its own thread and
/// are handed to the main thread, retries included.
///
/// The support domain and app id are the deployment's "support" settings "domain" and "appId";
/// the app id's key part is secret and never logged.
class AIHelpSdk : public Singleton<AIHelpSdk> {
public:
    using Callback = base::Delegate<void(std::string)>;

    static constexpr std::int32_t FailedMaxCount = 3;

    AIHelpSdk();
    ~AIHelpSdk() override;

    void Init();
    void Login();
    bool GetIsLogin() const { return mIsLogin; }
    /// Stores both receivers of the unread counts; absent ones clear them.
    void RegisterLuaCallback(Callback unreadMessage, Callback unreadTask);
    void UpdateUserConfig(const std::string& userName, const std::string& userTags,
                          const std::string& customData);
    void UpdateLanguage(const std::string& language);
    void OpenAIHelpByEntranceId(const std::string& entranceId);
    /// Both failure counts to 0; initialises again unless already initialised.
    void ResetFailedCount();
    void FetchUnreadMessageCount();
    void FetchUnreadTaskCount();

    /// The service's answers, on the main thread.
    void OnInitialised(const std::string& eventJson);
    void OnLoggedIn(const std::string& eventJson);

    const std::string domain;
    std::int32_t initFailedCount = 0;
    std::int32_t loginFailedCount = 0;
    bool mIsInit = false;
    bool mIsLogin = false;
    Callback unreadMessageCallback;
    Callback unreadTaskCallback;

private:
    const std::string appId;
    // Cleared when the wrapper goes: answers queued for the main thread check it first.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace host
