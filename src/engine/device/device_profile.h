#pragma once

#include "base/json.h"

#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    WindowsPlayer,
    WindowsEditor,
    OSXEditor,
    OSXPlayer,
    LinuxPlayer
};

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The phone the engine pretends to run on. Android by default, so that every path runs; a device
/// file overrides any member.
struct DeviceProfile {
    RuntimePlatform platform = RuntimePlatform::Android;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;
    int memoryMb = 4096;
    /// The system language by the engine's names: "English", "ChineseSimplified", ...
    std::string language = "English";
    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
    /// How each outside service's stand-in behaves, by service name.
    base::Json services = base::Json::object();

    /// Reads a device file over the defaults. Throws FormatError naming the file for bad JSON, an
    /// unknown member or a value of the wrong kind.
    static DeviceProfile FromFile(const std::filesystem::path& file);
    static DeviceProfile FromJson(const base::Json& json, std::string_view source);
};

std::string_view ToString(RuntimePlatform platform);

}  // namespace engine
