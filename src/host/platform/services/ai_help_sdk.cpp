#include "host/platform/services/ai_help_sdk.h"

#include "base/json.h"
#include "base/log.h"
#include "host/core/local_manager.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/service_user_id.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "sdk/support.h"

namespace host {
namespace {

sdk::SupportService& Service() {
    return *sdk::Services::Current().support;
}

std::string Setting(std::string_view key) {
    return sdk::ServiceContext::Current().Setting("support", key);
}

}  // namespace

AIHelpSdk::AIHelpSdk() : domain(Setting("domain")), appId(Setting("appId")) {
    auto& service = Service();
    base::log::Info("AIHelpSdk Init Version: {}", service.Version());
    service.EnableLogging(BuildManager::RuntimeMode == RuntimeMode::Debug);
    // Each answer, retries included, is handled on the main thread, so the counts and flags are
    // only ever touched there.
    const auto onMain = [this, alive = alive](void (AIHelpSdk::*handle)(const std::string&)) {
        return [this, alive, handle](const std::string& text) {
            VelloMainThreadDispatcher::Enqueue([this, alive, handle, text] {
                if (alive->load()) (this->*handle)(text);
            });
        };
    };
    const auto handOver = [this, alive = alive](Callback AIHelpSdk::*callback) {
        return [this, alive, callback](const std::string& text) {
            VelloMainThreadDispatcher::Enqueue([this, alive, callback, text] {
                if (!alive->load()) return;
                const auto receiver = this->*callback;
                receiver.InvokeIfSet(text);
            });
        };
    };
    service.SetHandlers({.initialised = onMain(&AIHelpSdk::OnInitialised),
                         .loggedIn = onMain(&AIHelpSdk::OnLoggedIn),
                         .messageArrived = handOver(&AIHelpSdk::unreadMessageCallback),
                         .unreadTasks = handOver(&AIHelpSdk::unreadTaskCallback)});
}

AIHelpSdk::~AIHelpSdk() {
    alive->store(false);
}

void AIHelpSdk::Init() {
    Service().Init(domain, appId, LocalManager::GetAIHelpLanguageName());
}

void AIHelpSdk::Login() {
    Service().Login(ServiceUserId());
}

void AIHelpSdk::OnInitialised(const std::string& eventJson) {
    base::log::Info("AIHelpSdk Initialization JsonEventData: {}", eventJson);
    bool success = false;
    try {
        const auto json = base::ParseJson(eventJson, "the support service's answer");
        success = json.at("isSuccess").get<bool>();
    } catch (const std::exception& e) {
        base::log::Error("AIHelpSdk Initialization Exception: {}", e.what());
        if (++initFailedCount < FailedMaxCount) Init();
        return;
    }
    if (success) {
        mIsInit = true;
        Login();
        return;
    }
    base::log::Error("AIHelpSdk Initialization JsonEventData: {}", eventJson);
    if (++initFailedCount < FailedMaxCount) Init();
}

void AIHelpSdk::OnLoggedIn(const std::string& eventJson) {
    base::log::Info("AIHelpSdk UserLogin JsonEventData: {}", eventJson);
    std::int64_t code = 0;
    try {
        const auto json = base::ParseJson(eventJson, "the support service's answer");
        code = json.at("code").get<std::int64_t>();
    } catch (const std::exception& e) {
        base::log::Error("AIHelpSdk UserLogin JsonEventData: {},Exception: {}", eventJson, e.what());
        if (++loginFailedCount < FailedMaxCount) Login();
        return;
    }
    if (code == 1) {
        mIsLogin = true;
        return;
    }
    base::log::Error("AIHelpSdk UserLogin JsonEventData: {}", eventJson);
    if (++loginFailedCount < FailedMaxCount) Login();
}

void AIHelpSdk::RegisterLuaCallback(Callback unreadMessage, Callback unreadTask) {
    unreadMessageCallback = std::move(unreadMessage);
    unreadTaskCallback = std::move(unreadTask);
}

void AIHelpSdk::UpdateUserConfig(const std::string& userName, const std::string& userTags,
                                 const std::string& customData) {
    Service().UpdateUserInfo(userName, userTags, customData);
}

void AIHelpSdk::UpdateLanguage(const std::string& language) {
    Service().SetLanguage(language);
}

void AIHelpSdk::OpenAIHelpByEntranceId(const std::string& entranceId) {
    Service().ShowEntrance(entranceId);
}

void AIHelpSdk::ResetFailedCount() {
    initFailedCount = 0;
    loginFailedCount = 0;
    if (!mIsInit) Init();
}

void AIHelpSdk::FetchUnreadMessageCount() {
    Service().FetchUnreadMessageCount();
}

void AIHelpSdk::FetchUnreadTaskCount() {
    Service().FetchUnreadTaskCount();
}

}  // namespace host
