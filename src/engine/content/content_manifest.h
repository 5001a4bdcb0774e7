#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One file of a content manifest (GameConfig.xml).
struct ManifestEntry {
    std::string name;  // relative to the content root; files lie flat under it
    std::int32_t fileSize = 0;
    std::uint32_t crc32 = 0;
    std::string md5;     // 32 lower-case hex digits; empty never matches a file
    bool isDlc = false;  // fetched only on demand, never by the start-up update

    friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

/// The entry that describes `bytes` stored under `name`. Throws ArgumentError for a file of 2 GiB
/// or more, which the manifest's signed 32-bit size cannot hold.
ManifestEntry DescribeFile(std::string name, base::ByteView bytes, bool isDlc);

/// GameConfig.xml: a `Files` element with one `File` per entry, in the given order, attributes Name,
/// FileSize, CRC32, MD5, IsDLC ("True" or "False") in that order.
std::string WriteContentManifest(const std::vector<ManifestEntry>& entries);

/// Reads GameConfig.xml text back, in document order. Throws FormatError naming `source` for bad XML,
/// a value that does not parse or a name met twice.
std::vector<ManifestEntry> ReadContentManifest(std::string_view text, std::string_view source);

}  // namespace engine
