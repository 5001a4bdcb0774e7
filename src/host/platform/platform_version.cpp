// The content version part of the platform manager: the version file, the force and hot codes,
// and the content server's addresses.
#include "base/json.h"
#include "base/log.h"
#include "engine/device/platform.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "host/platform/platform_manager.h"

#include <charconv>
#include <vector>

namespace host {

namespace {

// Cuts at each dot and keeps empty pieces: "1..2" gives "1", "" and "2", and an empty text gives
// one empty part. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitVersion(std::string_view version) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto dot = version.find('.');
        parts.push_back(version.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        version.remove_prefix(dot + 1);
    }
}

std::optional<std::int32_t> ParsePart(std::string_view part) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` before
    // the "a"; the last test refuses it. A number too large for 32 bits, such as 3000000000, sets
    // `error`.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// Part `index` (from 0) of a version that Initialize accepted.
std::optional<std::int32_t> VersionPart(std::size_t index) {
    if (!PlatformManager::HotVersion || PlatformManager::HotVersion->empty()) return std::nullopt;
    const auto parts = SplitVersion(*PlatformManager::HotVersion);
    if (parts.size() <= index) return std::nullopt;
    return ParsePart(parts[index]);
}

bool IsFourIntegers(std::string_view version) {
    const auto parts = SplitVersion(version);
    if (parts.size() != 4) return false;
    // ParsePart accepts a leading minus, so signs are refused here. It has to run first, because
    // front() needs the non-empty part that it guarantees.
    for (const auto part : parts)
        if (!ParsePart(part) || part.front() == '-' || part.front() == '+') return false;
    return true;
}

}  // namespace

void PlatformManager::OnCreate() {
    SingletonUtils::OnCreate();
    // The keys must match those in SaveHotCode and SaveForceCode, or the codes would not survive a
    // restart.
    HotCode = DataUtils::ReadInt("HotCode");
    ForceCode = DataUtils::ReadInt("ForceCode");
}

bool PlatformManager::Initialize(const std::string& configString) {
    HotEntity entity;
    try {
        // An empty answer reads as no record, as the JSON literal null does.
        const bool blank = configString.find_first_not_of(" \t\r\n") == std::string::npos;
        const auto json = blank ? base::Json() : base::ParseJson(configString, "the version file");
        if (json.is_null()) {
            base::log::Error("Platform Initialize HotConfig is null! ConfigString: {}", configString);
            return false;
        }
        if (!json.is_object()) throw base::FormatError("not a JSON object");
        // Only this member has to be present; the two below fall back to false and an empty host.
        entity.Version = json.at("Version").get<std::string>();
        entity.ForceUpdate = json.value("ForceUpdate", false);
        entity.Host = json.value("Host", std::string());
        if (!IsFourIntegers(entity.Version))
            throw base::FormatError("Version \"" + entity.Version + "\" is not four integers");
    } catch (const std::exception& e) {
        base::log::Error("Platform Initialize HotConfig is unreadable! ConfigString: {}, ErrorMsg: {}",
                         configString, e.what());
        return false;
    }
    // Reached only after all checks, so a bad file leaves the earlier version, flag and host
    // together as they were.
    HotVersion = entity.Version;
    ForceUpdate = entity.ForceUpdate;
    HotRootUrl = entity.Host;
    return true;
}

bool PlatformManager::CheckForceUpdate() {
    const auto force = VersionPart(2);
    if (!force || *force <= BuildManager::ForceVersion || !ForceUpdate) return false;
    base::log::Info("Hot force update");
    return true;
}

bool PlatformManager::CheckForceUpdateDone() {
    // Looks at the saved code, not at the version file: a saved 5 on a build at 6 gives true, and
    // a saved 6 gives false.
    return ForceCode < BuildManager::ForceVersion;
}

void PlatformManager::SaveForceCode() {
    if (const auto code = VersionPart(2)) {
        ForceCode = *code;
        DataUtils::SaveInt("ForceCode", *code);
    }
}

void PlatformManager::SaveHotCode() {
    if (const auto code = VersionPart(3)) {
        HotCode = *code;
        DataUtils::SaveInt("HotCode", *code);
    }
}

std::optional<std::string> PlatformManager::GetServerRoot() {
    std::string folder;
    switch (PlatType()) {
        case PlatformType::Win32:
        case PlatformType::ANDROID_GooglePlay:
            folder = "Android/";
            break;
        case PlatformType::IOS_APPSTORE:
            folder = "iOS/";
            break;
        default:
            return std::nullopt;
    }
    return HotRootUrl.value_or("") + folder + HotVersion.value_or("") + "/";
}

std::string PlatformManager::GetServerConfigFile() {
    return GetServerRoot().value_or("") + "GameConfig.xml";
}

std::string PlatformManager::GetServerVersionConfigFile() {
    // Built from this build's own numbers and not from HotVersion, so it can be asked before
    // Initialize. ForceVersion 6 asks for "VersionConfig_GP6.json".
    return BuildManager::NetHotServerAddr + "VersionConfig_GP" + std::to_string(BuildManager::ForceVersion) +
           ".json";
}

PlatformType PlatformManager::PlatType() {
    if (!engine::Platform::Exists()) return PlatformType::None;
    switch (engine::Platform::Current().Profile().platform) {
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::WindowsEditor:
            return PlatformType::Win32;
        case engine::RuntimePlatform::IPhonePlayer:
            return PlatformType::IOS_APPSTORE;
        case engine::RuntimePlatform::Android:
        // The Mac editor and player count as Android here, so GetServerRoot sends them to the
        // Android folder.
        case engine::RuntimePlatform::OSXEditor:
        case engine::RuntimePlatform::OSXPlayer:
            return PlatformType::ANDROID_GooglePlay;
        default:
            return PlatformType::None;
    }
}

}  // namespace host
