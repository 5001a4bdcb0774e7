#include "host/net/records/login_session.h"

#include "api/game_server.pb.h"
#include "host/platform/platform_manager.h"

namespace host {

std::shared_ptr<LoginInfo> LoginInfo::Create() {
    return std::make_shared<LoginInfo>();
}

void LoginInfo::Update(const api::LoginResponse& response) {
    GamePlatForm = LoginManager::GetGameProtoPlatform();
    GameToken = response.token().empty() ? "0" : response.token();
    CurServerTime = response.timestamp();
    GameMsgOffset = response.offset();
}

std::shared_ptr<LoginLogResult> LoginLogResult::Create(std::int64_t lt, std::int64_t llt, std::int64_t slt) {
    return std::make_shared<LoginLogResult>(LoginLogResult{lt, llt, slt});
}

api::Platform LoginManager::GetGameProtoPlatform() {
    return PlatformManager::PlatType() == PlatformType::IOS_APPSTORE ? api::iOS : api::Android;
}

}  // namespace host
