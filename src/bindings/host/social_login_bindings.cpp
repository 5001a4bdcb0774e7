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
std::int32_t GetInitStatus(FaceBookSdk& sdk) {
    return sdk.InitStatus;
}
void SetInitStatus(FaceBookSdk& sdk, std::int32_t status) {
    sdk.InitStatus = status;
}
void Destroy(FaceBookSdk& sdk) {
    sdk.Destroy();
}
AppleLoginManager* AppleInstance() {
    return AppleLoginManager::Instance();
}

}  // namespace

void BindSocialLogin(lua::Namespace& host) {
    host::RegisterEngineClass<AppleLoginManager>();
    host.Class<FaceBookLoginParam>("FaceBookLoginParam").Fields().Constructor<>();
    host.Class<sdk::Profile>("FaceBookProfile").Fields();
    host.Class<sdk::GraphResult>("FaceBookGraphResult").Fields();
    host.Class<FaceBookSdk>("FaceBookSdk")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .StaticProperty<&FaceBookSdk::AppID, &FaceBookSdk::SetAppID>("AppID")
        .StaticProperty<&UserIdKey>("FBUserId")
        .StaticProperty<&TokenKey>("FBClientToken")
        .StaticProperty<&TokenJsonKey>("FBClientTokenJson")
        .StaticProperty<&Perms>("Perms")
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
