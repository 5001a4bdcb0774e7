#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads a bundle file (see bundle_file.h) held in memory. The table of contents is parsed and
/// checked at construction; an asset is decompressed and checked only when it is read.
///
/// Nothing in the file is trusted: every count, offset and size is held against the buffer and the
/// limits of BundleFile before anything is allocated from it, and every failure is a FormatError
/// whose message names the bundle.
class BundleReader {
public:
    /// Throws FormatError naming `name` when the bytes are not a whole, well-formed bundle.
    BundleReader(base::Bytes bytes, std::string name);
    /// Shares a buffer that others may hold too; it is never written.
    BundleReader(std::shared_ptr<const base::Bytes> bytes, std::string name);

    const std::string& Name() const { return name; }

    /// The asset paths, lower case, in ascending order.
    std::vector<std::string> AssetPaths() const;

    /// Whether the bundle holds the asset; the path is compared ignoring ASCII case.
    bool Contains(std::string_view path) const;

    /// The asset's bytes, decompressed now. Throws ArgumentError for a path that the bundle does not
    /// hold, FormatError when the asset's data is damaged or fails its checksum.
    base::Bytes Read(std::string_view path) const;

private:
    struct Entry {
        std::string path;
        std::uint32_t offset = 0;
        std::uint32_t storedSize = 0;
        std::uint32_t plainSize = 0;
        std::uint32_t crc = 0;
    };

    void ParseTable();
    const Entry* Find(std::string_view path) const;

    std::shared_ptr<const base::Bytes> bytes;
    std::string name;
    std::vector<Entry> entries;
};

}  // namespace engine
