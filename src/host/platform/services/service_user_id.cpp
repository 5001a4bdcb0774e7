/*
 * Builds the id afresh on each call; an empty device id gives just ":OV".
 */
#include "host/platform/services/service_user_id.h"

#include "host/platform/platform_manager.h"

namespace host {

std::string ServiceUserId() {
    return PlatformManager::GetUserLoginUdid() + ":OV";
}

}  // namespace host
