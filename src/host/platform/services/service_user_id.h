#pragma once

#include <string>

namespace host {

/// The id under which the outside services know this player: the login device id followed by ":OV".
std::string ServiceUserId();

}  // namespace host
