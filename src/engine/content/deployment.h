#pragma once

#include "base/bytes.h"
#include "base/json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The build's deployment settings (deployment.json): where the content server is and the keys
/// the host works with. The player reads the file and hands the record on; nothing else reads it.
struct Deployment {
    std::string contentServer;          // ends in "ovslot/"; https, or http on a loopback address
    std::optional<std::string> caFile;  // an extra trust root, as written in the file
    std::string payloadKey;
    base::Bytes loginKeyBytes;  // from hex
    base::Bytes logKeyBytes;    // from hex
    std::int64_t messageAddend = 0;
    std::string socketKey;
    base::Bytes bundleKey;  // from 44 hex digits: the bundle scrambler's 22 bytes
    std::string aesPassword;
    std::string aesSalt;  // base64, as written
    std::string aesIv;    // base64, as written
    base::Json services = base::Json::object();
    std::string runtimeMode = "Release";  // "Debug" or "Release"
    std::string resMode = "Download";     // "Editor", "Local" or "Download"
    bool designMode = false;
    std::int32_t forceVersion = 83;  // the build's force code: in the version file's name and check
};

/// Parses and checks deployment.json text. Throws FormatError naming `source` and the member for
/// bad JSON, a missing or mistyped member, or a value out of its form.
Deployment ParseDeployment(std::string_view text, std::string_view source);

/// Reads and checks the file. Throws IoError or FormatError naming the path.
Deployment LoadDeployment(const std::filesystem::path& path);

/// Whether `address` is a server root the build may talk to: https, or http on 127.0.0.0/8,
/// localhost or [::1], ending in "/".
bool IsValidServerRoot(std::string_view address);

/// Whether `address` is a content server root: https, or http on 127.0.0.0/8, localhost or [::1],
/// ending in "ovslot/".
bool IsValidContentServer(std::string_view address);

}  // namespace engine
