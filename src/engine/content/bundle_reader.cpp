#include "engine/content/bundle_reader.h"

#include "base/digest.h"
#include "base/error.h"
#include "base/text.h"
#include "engine/content/bundle_file.h"
#include "engine/content/compression.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {

namespace {

// Length field, the shortest path, then offset, stored size, plain size and CRC.
constexpr std::size_t MinRecordSize = 2 + 1 + 16;

// No zlib stream expands by more than about 1032 times, so a declared size beyond that cannot be
// true and is refused before anything is allocated for it.
constexpr std::uint64_t MaxInflateRatio = 1032;

// Walks a byte range, refusing to step past its end.
class Cursor {
public:
    Cursor(base::ByteView bytes, const std::string& bundle) : bytes(bytes), bundle(bundle) {}

    std::size_t Left() const { return bytes.size() - position; }

    base::ByteView Take(std::size_t count, std::string_view what) {
        if (count > Left()) throw base::FormatError(fmt::format("bundle {}: truncated in {}", bundle, what));
        const auto part = bytes.subspan(position, count);
        position += count;
        return part;
    }

    std::uint32_t U32(std::string_view what) {
        const auto part = Take(4, what);
        return std::uint32_t{part[0]} | std::uint32_t{part[1]} << 8 | std::uint32_t{part[2]} << 16 |
               std::uint32_t{part[3]} << 24;
    }

    std::uint16_t U16(std::string_view what) {
        const auto part = Take(2, what);
        return static_cast<std::uint16_t>(part[0] | part[1] << 8);
    }

private:
    base::ByteView bytes;
    const std::string& bundle;
    std::size_t position = 0;
};

bool HasUpperCaseAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

BundleReader::BundleReader(base::Bytes bytes, std::string name)
    : BundleReader(std::make_shared<const base::Bytes>(std::move(bytes)), std::move(name)) {}

BundleReader::BundleReader(std::shared_ptr<const base::Bytes> bytes, std::string name)
    : bytes(bytes ? std::move(bytes) : std::make_shared<const base::Bytes>()), name(std::move(name)) {
    ParseTable();
}

void BundleReader::ParseTable() {
    const base::ByteView all(*bytes);
    const auto fail = [&](std::string_view what) {
        throw base::FormatError(fmt::format("bundle {}: {}", name, what));
    };
    if (!BundleFile::BeginsWithSignature(all)) fail("does not begin with the bundle signature");
    if (all.size() < BundleFile::MinimumSize) {
        fail(fmt::format("{} bytes, shorter than the minimum {}", all.size(), BundleFile::MinimumSize));
    }

    Cursor header(all, name);
    header.Take(BundleFile::Signature.size(), "the signature");
    const auto version = header.Take(1, "the header")[0];
    if (version != BundleFile::FormatVersion) fail(fmt::format("unknown format version {}", version));
    const std::uint32_t count = header.U32("the header");
    const std::uint32_t tableSize = header.U32("the header");
    if (tableSize > header.Left()) fail(fmt::format("table of {} bytes runs past the end", tableSize));
    if (count > BundleFile::MaxAssetCount || std::uint64_t{count} * MinRecordSize > tableSize) {
        fail(fmt::format("asset count {} does not fit its table of {} bytes", count, tableSize));
    }
    const std::uint64_t dataStart = BundleFile::HeaderSize + std::uint64_t{tableSize};

    Cursor table(all.subspan(BundleFile::HeaderSize, tableSize), name);
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        const std::uint16_t pathLength = table.U16("the table");
        if (pathLength == 0 || pathLength > BundleFile::MaxPathLength) {
            fail(fmt::format("asset {} has a path length of {}", i, pathLength));
        }
        entry.path = std::string(base::AsText(table.Take(pathLength, "the table")));
        if (!base::IsValidUtf8(entry.path) || HasUpperCaseAscii(entry.path) ||
            entry.path.find('\0') != std::string::npos) {
            fail(fmt::format("asset {} has a malformed path", i));
        }
        if (!entries.empty() && !(entries.back().path < entry.path)) {
            fail(fmt::format("asset paths out of order or repeated at {}", entry.path));
        }
        entry.offset = table.U32("the table");
        entry.storedSize = table.U32("the table");
        entry.plainSize = table.U32("the table");
        entry.crc = table.U32("the table");
        if (entry.offset < dataStart || std::uint64_t{entry.offset} + entry.storedSize > all.size()) {
            fail(fmt::format("asset {} lies outside the file", entry.path));
        }
        if (entry.plainSize > BundleFile::MaxAssetSize ||
            entry.plainSize > std::uint64_t{entry.storedSize} * MaxInflateRatio + 64) {
            fail(
                fmt::format("asset {} declares an impossible size of {} bytes", entry.path, entry.plainSize));
        }
        entries.push_back(std::move(entry));
    }
    if (table.Left() != 0) fail(fmt::format("{} unexplained bytes at the end of the table", table.Left()));
}

std::vector<std::string> BundleReader::AssetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const auto& entry : entries) paths.push_back(entry.path);
    return paths;
}

const BundleReader::Entry* BundleReader::Find(std::string_view path) const {
    const auto lower = base::ToLowerAscii(path);
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), lower,
                         [](const Entry& entry, const std::string& key) { return entry.path < key; });
    return found != entries.end() && found->path == lower ? &*found : nullptr;
}

bool BundleReader::Contains(std::string_view path) const {
    return Find(path) != nullptr;
}

base::Bytes BundleReader::Read(std::string_view path) const {
    const Entry* entry = Find(path);
    if (!entry) throw base::ArgumentError(fmt::format("bundle {} holds no asset {}", name, path));
    const auto what = fmt::format("bundle {}: asset {}", name, entry->path);
    auto plain = compression::Inflate(base::ByteView(*bytes).subspan(entry->offset, entry->storedSize),
                                      entry->plainSize, what);
    if (base::Crc32(plain) != entry->crc) throw base::FormatError(fmt::format("{} fails its checksum", what));
    return plain;
}

}  // namespace engine
