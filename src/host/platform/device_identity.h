#pragma once

#include <string>

namespace host {

/// The device's unique identifier: made once from random bits and kept in the player's data
/// folder, so that it outlives restarts and preference wipes as a device's own id does.
std::string DeviceUniqueIdentifier();

}  // namespace host
