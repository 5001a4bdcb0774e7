#pragma once

#include <string>

namespace host {

/// The device id the player logs in with.
std::string LoginUdid();

/// The id under which the crash reporter and customer support know this player: the login device
/// id followed by ":OV".
std::string ServiceUserId();

}  // namespace host
