#include "base/error.h"
#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/foundation/script_handles.h"
#include "host/platform/services/apple_login_manager.h"
#include "host/platform/services/face_book_sdk.h"
#include "lua/delegate_convert.h"

namespace bindings {
namespace {

using host::AppleLoginManager;
using host::FaceBookLoginParam;
using host::FaceBookSdk;

std::shared_ptr<FaceBookSdk> Instance() {
    return FaceBookSdk::InstancePtr();
}
std::string UserIdKey() {
    return FaceBookSdk::FBUserId;
}
std::string TokenKey() {
    return FaceBookSdk::FBClientToken;
}
std::string TokenJsonKey() {
    return FaceBookSdk::FBClientTokenJson;
}
std::vector<std::string> Perms() {
    return FaceBookSdk::Perms;
}
// The same keys and permissions as members of the instance, where the scripts may look for them.
std::string UserIdKeyOf(const FaceBookSdk&) {
    return FaceBookSdk::FBUserId;
}
std::string TokenKeyOf(const FaceBookSdk&) {
    return FaceBookSdk::FBClientToken;
}
std::string TokenJsonKeyOf(const FaceBookSdk&) {
    return FaceBookSdk::FBClientTokenJson;
}
std::vector<std::string> PermsOf(const FaceBookSdk&) {
    return FaceBookSdk::Perms;
}
std::int32_t GetInitStatus(FaceBookSdk& sdk) {
    return sdk.InitStatus;
}
void SetInitStatus(FaceBookSdk& sdk, std::int32_t status) {
    sdk.InitStatus = status;
}
void Destroy(FaceBookSdk& sdk) {
    sdk.Destroy();
}
// The error map keeps its order, so it reaches the scripts as a list of {key, value} pairs.
std::vector<std::vector<std::string>> GetErrorDict(const sdk::LoginResult& result) {
    std::vector<std::vector<std::string>> pairs;
    for (const auto& [key, value] : result.errorDict) pairs.push_back({key, value});
    return pairs;
}
void SetErrorDict(sdk::LoginResult& result, const std::vector<std::vector<std::string>>& pairs) {
    sdk::ErrorDict dict;
    for (const auto& pair : pairs) {
        if (pair.size() != 2) throw base::ArgumentError("each errorDict entry is a {key, value} pair");
        dict.emplace_back(pair[0], pair[1]);
    }
    result.errorDict = std::move(dict);
}
std::string TokenJson(const sdk::AccessToken& token) {
    return token.Json();
}

AppleLoginManager* AppleInstance() {
    return AppleLoginManager::Instance();
}

}  // namespace

void BindSocialLogin(lua::Namespace& host) {
    host::RegisterEngineClass<AppleLoginManager>();
    host.Class<FaceBookLoginParam>("FaceBookLoginParam").Fields().Constructor<>();
    WritableAsJson<FaceBookLoginParam>();
    host.Class<sdk::Profile>("FaceBookProfile").Fields();
    host.Class<sdk::GraphResult>("FaceBookGraphResult").Fields();
    host.Class<sdk::AccessToken>("FaceBookAccessToken")
        .Field<&sdk::AccessToken::userId>("userId")
        .Field<&sdk::AccessToken::token>("token")
        .Field<&sdk::AccessToken::expiresAt>("expiresAt")
        .Field<&sdk::AccessToken::permissions>("permissions")
        .Method<&TokenJson>("Json")
        .Constructor<>();
    host.Class<sdk::LoginResult>("FaceBookLoginResult")
        .Field<&sdk::LoginResult::rawResult>("rawResult")
        .Field<&sdk::LoginResult::error>("error")
        .Property<&GetErrorDict, &SetErrorDict>("errorDict")
        .Field<&sdk::LoginResult::cancelled>("cancelled")
        .Field<&sdk::LoginResult::token>("token")
        .Constructor<>();
    host.Class<FaceBookSdk>("FaceBookSdk")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .StaticProperty<&FaceBookSdk::AppID, &FaceBookSdk::SetAppID>("AppID")
        .StaticProperty<&UserIdKey>("FBUserId")
        .StaticProperty<&TokenKey>("FBClientToken")
        .StaticProperty<&TokenJsonKey>("FBClientTokenJson")
        .StaticProperty<&Perms>("Perms")
        .Property<&UserIdKeyOf>("FBUserId")
        .Property<&TokenKeyOf>("FBClientToken")
        .Property<&TokenJsonKeyOf>("FBClientTokenJson")
        .Property<&PermsOf>("Perms")
        .Property<&GetInitStatus, &SetInitStatus>("InitStatus")
        .Method<&FaceBookSdk::CheckInit>("CheckInit")
        .Method<&FaceBookSdk::IsInitialized>("IsInitialized")
        .Method<&FaceBookSdk::HasLoggedIn>("HasLoggedIn")
        .Method<&FaceBookSdk::HasFBUserID>("HasFBUserID")
        .Method<&FaceBookSdk::ClearLoggedIn>("ClearLoggedIn")
        .Method<&FaceBookSdk::Login>("Login")
        .Method<&FaceBookSdk::RefreshAccessToken>("RefreshAccessToken")
        .Method<&FaceBookSdk::Logout>("Logout")
        .Method<&FaceBookSdk::GetCurrentProfile>("GetCurrentProfile")
        .Method<&FaceBookSdk::LoginCallBack>("LoginCallBack")
        .Method<&FaceBookSdk::RefreshCallback>("RefreshCallback")
        .Method<&FaceBookSdk::GetFBAPI>("GetFBAPI")
        .Method<&FaceBookSdk::ShareLink>("ShareLink")
        .Method<&FaceBookSdk::GetGraphAPIVersion>("GetGraphAPIVersion")
        .Method<&FaceBookSdk::SetAdvertiserTrackingEnabled>("SetAdvertiserTrackingEnabled")
        .Method<&Destroy>("Destroy");
    host.Class<AppleLoginManager, engine::Component>("AppleLoginManager")
        .StaticProperty<&AppleInstance>("Instance")
        .Method<&AppleLoginManager::Init>("Init")
        .Method<&AppleLoginManager::Login>("Login");
}

}  // namespace bindings
