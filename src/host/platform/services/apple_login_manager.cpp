#include "host/platform/services/apple_login_manager.h"

#include "engine/scene/scene_object.h"

namespace host {

void AppleLoginManager::Login(const SuccessCallback& onSuccess, const ErrorCallback& onError) {
    (void)onSuccess;
    if (onError) onError(-1, "Platform Not Support!");
}

void AppleLoginManager::OnCreate() {
    SingletonUtils::OnCreate();
    Owner().KeepAcrossSceneLoads();
}

}  // namespace host
