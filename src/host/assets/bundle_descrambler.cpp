#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/content/bundle_scrambler.h"
#include "host/assets/asset_manager.h"

#include <fmt/core.h>

#include <filesystem>

namespace host {

void AssetManager::DecryptByte(base::Bytes& buffer) const {
    // Refuses data too short for the three ranges before touching a byte, so a short download is
    // a bundle that did not load rather than a half-changed buffer.
    engine::BundleScrambler::Descramble(buffer, BUNDLEENCRYPTKEYARRAY, "bundle data");
}

void AssetManager::CalcDecryptBuffer(base::Bytes& buffer, std::size_t startIndex,
                                     std::size_t endIndex) const {
    if (startIndex >= endIndex || BUNDLEENCRYPTKEYARRAY.empty()) return;
    std::size_t k = 0;
    for (std::size_t i = startIndex; i < endIndex; ++i) {
        if (i >= buffer.size())
            throw base::ArgumentError(
                fmt::format("index {} is outside the {} bytes of the buffer", i, buffer.size()));
        buffer[i] ^= BUNDLEENCRYPTKEYARRAY[k];
        k = (k + 1) % BUNDLEENCRYPTKEYARRAY.size();
    }
}

std::optional<base::Bytes> AssetManager::DecryptBundleFromFileSync(const std::string& path) const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        base::log::Error("DecryptBundleFromFileSync file: {} not exist", path);
        return std::nullopt;
    }
    auto bytes = base::ReadFileBytes(path);
    DecryptByte(bytes);
    return bytes;
}

}  // namespace host
