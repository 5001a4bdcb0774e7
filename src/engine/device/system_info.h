#pragma once

#include "engine/device/device_profile.h"

#include <cstdint>
#include <string>

namespace engine {

/// The engine's own version text.
inline constexpr const char* EngineVersion = "1.0.0";

/// What the renderer learnt of the graphics device when it made its context. Empty texts and
/// zeros where it knows nothing: a run that draws nothing, or a driver that does not say.
struct GraphicsDevice {
    std::string name;     // GL_RENDERER
    std::string vendor;   // GL_VENDOR
    std::string version;  // GL_VERSION
    std::int32_t id = 0;
    std::int32_t vendorId = 0;
    std::int32_t memoryMb = 0;
};

/// Any thread: crash reports read these from the reporter's own thread.
void SetGraphicsDevice(GraphicsDevice device);
GraphicsDevice CurrentGraphicsDevice();

/// The machine the player runs on: its model as its firmware names it ("" when it does not), and
/// its name on the network.
std::string DeviceModel();
std::string DeviceName();

/// The engine's device type name: "Handheld" for the phone platforms, "Desktop" for the rest.
std::string DeviceTypeName(RuntimePlatform platform);

}  // namespace engine
