#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Builds a bundle file (see bundle_file.h) from assets given in any order.
class BundleWriter {
public:
    /// Compresses and adds one asset. The path is stored lower-cased. Throws ArgumentError for an
    /// empty or too long path, a path already added (ignoring case) or an asset above the size limit.
    void Add(std::string_view path, base::ByteView bytes);

    /// The bundle's bytes: assets in path order, padded to the minimum size. The same assets give
    /// the same bytes whatever order they were added in.
    base::Bytes Finish() const;

private:
    struct Asset {
        base::Bytes stored;
        std::uint32_t plainSize = 0;
        std::uint32_t crc = 0;
    };
    std::map<std::string, Asset> assets;  // by lower-case path, which is the file's order
};

}  // namespace engine
