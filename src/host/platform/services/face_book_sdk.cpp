#include "host/platform/services/face_book_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "host/core/event.h"
#include "host/core/event_manager.h"
#include "host/core/ui_utils.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/json_utils.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/services/token_vault.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <fmt/core.h>

namespace host {
namespace {

using Custom::CSEventManager;
using Custom::Event;
using Custom::EventBaseID;

std::optional<std::string> appIdOverride;

void Post(std::int32_t eventId, std::string text) {
    VelloMainThreadDispatcher::Enqueue([eventId, text = std::move(text)] {
        CSEventManager::Instance().SendEvent(Event::Create(eventId, std::any(text)));
    });
}

void AppendErrorDict(std::string& text, const sdk::ErrorDict& errors) {
    if (errors.empty()) return;
    text += "\nErrorDict:";
    for (const auto& [key, value] : errors) text += fmt::format("\nkey: {0},value: {1}", key, value);
}

bool Succeeded(const std::optional<sdk::LoginResult>& result) {
    return result && result->error.empty() && result->errorDict.empty();
}

void ReplaceAll(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.erase(at, secret.size());
}

// The protected preferences: sealed on the way in, opened on the way out.
void SaveToken(const std::string& key, const std::string& value) {
    try {
        DataUtils::SetSaveString(key, TokenVault::Seal(value));
    } catch (const std::exception& e) {
        // Never kept in the clear: without a key the next start simply logs in again.
        base::log::Error("FaceBookSdk cannot protect {}: {}", key, e.what());
    }
}
std::string SavedToken(const std::string& key) {
    return TokenVault::Open(DataUtils::GetReadString(key, ""));
}

void TakeToken(FaceBookLoginParam& param, const sdk::AccessToken& token) {
    param.UserId = token.userId;
    param.AccToken = token.token;
    param.AccTokenJson = token.Json();
    DataUtils::SetSaveString(FaceBookSdk::FBUserId, param.UserId);
    SaveToken(FaceBookSdk::FBClientToken, param.AccToken);
    SaveToken(FaceBookSdk::FBClientTokenJson, param.AccTokenJson);
}

void TakeSaved(FaceBookLoginParam& param, bool withUserId) {
    if (withUserId) param.UserId = DataUtils::GetReadString(FaceBookSdk::FBUserId, "");
    param.AccToken = SavedToken(FaceBookSdk::FBClientToken);
    param.AccTokenJson = SavedToken(FaceBookSdk::FBClientTokenJson);
}

// The service answers on its own thread; the handlers touch the preferences, the overlay and the
// bus, which belong to the main thread.
sdk::SocialLoginService::LoginAnswer OnMainThread(
    void (FaceBookSdk::*handler)(const std::optional<sdk::LoginResult>&)) {
    return [handler](std::optional<sdk::LoginResult> result) {
        VelloMainThreadDispatcher::Enqueue(
            [handler, result = std::move(result)] { (FaceBookSdk::Instance().*handler)(result); });
    };
}

bool IsWebAddress(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return false;
    const auto name = address.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    const auto hostEnd = address.find_first_of("/?#", scheme + 3);
    const auto hostPart =
        address.substr(scheme + 3, hostEnd == std::string::npos ? std::string::npos : hostEnd - scheme - 3);
    return !hostPart.empty() && address.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string FaceBookSdk::AppID() {
    if (appIdOverride) return *appIdOverride;
    return sdk::ServiceContext::Exists() ? sdk::ServiceContext::Current().Setting("login", "appId") : "";
}

void FaceBookSdk::SetAppID(std::string appId) {
    appIdOverride = std::move(appId);
}

bool FaceBookSdk::HasService() {
    return sdk::Services::Exists() && sdk::Services::Current().login;
}

sdk::SocialLoginService& FaceBookSdk::Service() {
    if (!HasService()) throw base::Error("the social-login service is not installed");
    return *sdk::Services::Current().login;
}

void FaceBookSdk::CheckInit() {
    if (InitStatus == 1) return;
    if (Service().IsInitialized()) {
        InitStatus = 1;
        return;
    }
    // The answer may come after this instance was destroyed; it then belongs to nobody.
    std::weak_ptr<FaceBookSdk> self = InstancePtr();
    Service().Initialize(
        AppID(),
        [self] {
            if (auto sdk = self.lock()) sdk->OnInitialized();
        },
        [](bool shown) {
            VelloMainThreadDispatcher::Enqueue([shown] {
                if (engine::Runtime::Exists()) engine::Runtime::Current().SetTimeScale(shown ? 1.0f : 0.0f);
            });
        });
}

// Runs on the service's thread: it touches only the service, the log and the atomic status.
void FaceBookSdk::OnInitialized() {
    auto& service = Service();
    if (service.IsInitialized()) {
        service.ActivateApp();
        service.LogAppEvent("fb_mobile_activate_app");
        InitStatus = 1;
    } else {
        InitStatus = -1;
        base::log::Error("Failed to Initialize the Facebook SDK");
    }
}

bool FaceBookSdk::IsInitialized() const {
    return HasService() && Service().IsInitialized();
}

bool FaceBookSdk::HasLoggedIn() const {
    return HasService() && Service().IsLoggedIn();
}

bool FaceBookSdk::HasFBUserID() const {
    return DataUtils::HasAllData(FBUserId);
}

void FaceBookSdk::ClearLoggedIn() {
    for (const auto* key : {&FBUserId, &FBClientToken, &FBClientTokenJson}) DataUtils::RemoveBufferData(*key);
}

void FaceBookSdk::Login() {
    if (!IsInitialized()) return;
    UIUtils::Instance().ShowTopLoading(true);
    Service().LogIn(Perms, OnMainThread(&FaceBookSdk::LoginCallBack));
}

void FaceBookSdk::RefreshAccessToken() {
    if (!IsInitialized()) return;
    Service().RefreshToken(OnMainThread(&FaceBookSdk::RefreshCallback));
}

void FaceBookSdk::Logout() {
    ClearLoggedIn();
    if (IsInitialized()) Service().LogOut();
}

std::optional<sdk::Profile> FaceBookSdk::GetCurrentProfile() const {
    if (!IsInitialized()) return std::nullopt;
    return Service().CurrentProfile();
}

std::string FaceBookSdk::LoggableJson(const FaceBookLoginParam& param) {
    auto shown = param;
    ReplaceAll(shown.Result, param.AccTokenJson);
    ReplaceAll(shown.Result, param.AccToken);
    shown.AccToken.clear();
    shown.AccTokenJson.clear();
    return JsonUtils::Serialize(shown);
}

void FaceBookSdk::LoginCallBack(const std::optional<sdk::LoginResult>& result) {
    UIUtils::Instance().ShowTopLoading(false);
    if (Succeeded(result)) {
        if (result->cancelled) {
            base::log::Info("FaceBookSdk LoginCallBack User Cancel");
            return;
        }
        FaceBookLoginParam param;
        param.Result = result->rawResult;
        auto token = result->token;
        if (!token && HasService()) token = Service().CurrentToken();
        if (token)
            TakeToken(param, *token);
        else
            TakeSaved(param, false);
        base::log::Info("FaceBookSdk LoginCallBack: {0}", LoggableJson(param));
        Post(EventBaseID::LOGIN_FBREQUEST, JsonUtils::Serialize(param));
        return;
    }
    std::string text = "FaceBookSdk LoginCallBack Error!";
    if (!result) {
        text += "\nResult is null";
    } else {
        if (!result->error.empty()) text += fmt::format("\nErrorMsg: {0}", result->error);
        AppendErrorDict(text, result->errorDict);
    }
    Post(EventBaseID::LOGIN_FBREQUEST_ERROR, std::move(text));
}

void FaceBookSdk::RefreshCallback(const std::optional<sdk::LoginResult>& result) {
    FaceBookLoginParam param;
    if (Succeeded(result)) {
        if (result->cancelled) {
            base::log::Info("FaceBookSdk RefreshCallback User Cancel");
            return;
        }
        auto token = result->token;
        if (!token && HasService()) token = Service().CurrentToken();
        if (token) {
            TakeToken(param, *token);
        } else {
            TakeSaved(param, true);
            param.ErrorMsg = "FaceBookSdk RefreshCallback AccessToken is null";
        }
    } else {
        TakeSaved(param, true);
        param.ErrorMsg = "FaceBookSdk RefreshCallback Error!";
        if (!result) {
            param.ErrorMsg += "\nResult is null";
        } else {
            if (!result->error.empty()) param.ErrorMsg += fmt::format("\nError: {0}", result->error);
            AppendErrorDict(param.ErrorMsg, result->errorDict);
        }
    }
    base::log::Info("FaceBookSdk RefreshCallback: {0}", LoggableJson(param));
    Post(EventBaseID::REFRESH_FBTOKEN, JsonUtils::Serialize(param));
}

void FaceBookSdk::GetFBAPI(const std::string& query, std::int32_t method,
                           const std::optional<std::map<std::string, std::string>>& form,
                           const GraphCallback& onSuccess, const TextCallback& onFailed) {
    if (!IsInitialized()) {
        if (onFailed) onFailed("FaceBook Not Initialized");
        return;
    }
    try {
        if (method < 0 || method > 2)
            throw base::ArgumentError(fmt::format("unknown request method {}", method));
        Service().GraphRequest(
            query, static_cast<sdk::HttpMethod>(method), form.value_or(std::map<std::string, std::string>{}),
            [onSuccess](sdk::GraphResult answer) {
                VelloMainThreadDispatcher::Enqueue([onSuccess, answer = std::move(answer)] {
                    if (onSuccess) onSuccess(std::make_shared<sdk::GraphResult>(answer));
                });
            });
    } catch (const std::exception& e) {
        if (onFailed) onFailed(e.what());
    }
}

void FaceBookSdk::ShareLink(const std::string& uri, const std::string& title, const std::string& desc,
                            const std::string& picUrl, const TextCallback& onSucceeded,
                            const Callback& onCancelled, const Callback& onFailed) {
    if (!IsInitialized()) {
        if (onFailed) onFailed();
        base::log::Warning("FaceBookSdk ShareLink Error! Not Initialized");
        return;
    }
    const auto later = [](auto callback, auto... args) {
        VelloMainThreadDispatcher::Enqueue([callback, args...] {
            if (callback) callback(args...);
        });
    };
    try {
        for (const auto* address : {&uri, &picUrl})
            if (!IsWebAddress(*address))
                throw base::FormatError(fmt::format("not a web address: \"{}\"", *address));
        Service().ShareLink(
            uri, title, desc, picUrl,
            [later, onSucceeded, onCancelled, onFailed](std::optional<sdk::ShareResult> result) {
                if (!result) {
                    base::log::Warning("FaceBookSdk ShareLink Error Result is null");
                    later(onFailed);
                } else if (result->error.empty() && result->errorDict.empty()) {
                    if (result->cancelled)
                        later(onCancelled);
                    else
                        later(onSucceeded, result->postId);
                } else {
                    std::string text = "FaceBookSdk ShareLink Error";
                    if (!result->error.empty()) text += fmt::format("\nError: {0}", result->error);
                    AppendErrorDict(text, result->errorDict);
                    base::log::Warning("{}", text);
                    later(onFailed);
                }
            });
    } catch (const std::exception& e) {
        if (onFailed) onFailed();
        base::log::Warning("FaceBookSdk ShareLink Error! Exception: {0}", e.what());
    }
}

std::string FaceBookSdk::GetGraphAPIVersion() const {
    return Service().GraphApiVersion();
}

void FaceBookSdk::SetAdvertiserTrackingEnabled(std::int32_t status) {
    if (status == -1) return;
    Service().SetAdvertiserTrackingEnabled(status == 3);
}

void FaceBookSdk::Destroy() {
    InitStatus = 0;
    Singleton::Destroy();
}

}  // namespace host
