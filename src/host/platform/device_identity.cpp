#include "host/platform/device_identity.h"

#include "base/bytes.h"
#include "base/files.h"
#include "engine/device/platform.h"

#include <filesystem>
#include <random>

namespace host {

std::string DeviceUniqueIdentifier() {
    const auto file = engine::Platform::Current().Paths().appData / "device-id";
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        std::string id = base::ReadFileText(file);
        if (id.size() == 40) return id;
    }
    std::random_device source;
    base::Bytes bits(20);
    for (auto& bit : bits) bit = static_cast<std::uint8_t>(source());
    std::string id = base::ToHex(bits);
    std::filesystem::create_directories(file.parent_path());
    base::WriteFileAtomically(file, id);
    return id;
}

}  // namespace host
