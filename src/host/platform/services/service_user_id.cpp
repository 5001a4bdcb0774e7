#include "host/platform/services/service_user_id.h"

#include "host/platform/device_identity.h"

namespace host {

std::string LoginUdid() {
    // Off iPhone the login device id is the device's unique identifier.
    return DeviceUniqueIdentifier();
}

std::string ServiceUserId() {
    return LoginUdid() + ":OV";
}

}  // namespace host
