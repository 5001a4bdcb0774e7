/*
 * Reports facts about the machine and its graphics device. The graphics description is stored by
 * one call and copied out by another under a shared mutex, while the model, host name and device
 * type are worked out afresh on each call.
 */
#include "engine/device/system_info.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

std::mutex graphicsLock;
GraphicsDevice graphics;

std::string FirstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    // A file that cannot be opened leaves the line empty, so the caller gets "" rather than an
    // error.
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

void SetGraphicsDevice(GraphicsDevice device) {
    const std::lock_guard guard(graphicsLock);
    graphics = std::move(device);
}

GraphicsDevice CurrentGraphicsDevice() {
    const std::lock_guard guard(graphicsLock);
    return graphics;
}

std::string DeviceModel() {
    return FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
}

std::string DeviceName() {
    // The buffer starts zeroed and one byte is held back from the call, so a name cut short still
    // ends in a zero.
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) return "";
    return name.data();
}

std::string DeviceTypeName(RuntimePlatform platform) {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer ? "Handheld"
                                                                                             : "Desktop";
}

}  // namespace engine
