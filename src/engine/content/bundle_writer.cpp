#include "engine/content/bundle_writer.h"

#include "base/digest.h"
#include "base/error.h"
#include "base/text.h"
#include "engine/content/bundle_file.h"
#include "engine/content/compression.h"

#include <fmt/core.h>

#include <limits>

namespace engine {

namespace {

void PutU16(base::Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(base::Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

void BundleWriter::Add(std::string_view path, base::ByteView bytes) {
    if (path.empty()) throw base::ArgumentError("a bundle asset needs a path");
    if (path.size() > BundleFile::MaxPathLength) {
        throw base::ArgumentError(
            fmt::format("asset path longer than {} bytes: {}", BundleFile::MaxPathLength, path));
    }
    if (!base::IsValidUtf8(path)) throw base::ArgumentError(fmt::format("asset path is not UTF-8: {}", path));
    if (bytes.size() > BundleFile::MaxAssetSize) {
        throw base::ArgumentError(
            fmt::format("asset {} is larger than {} bytes", path, BundleFile::MaxAssetSize));
    }
    if (assets.size() >= BundleFile::MaxAssetCount)
        throw base::ArgumentError("too many assets for one bundle");
    auto lower = base::ToLowerAscii(path);
    if (assets.contains(lower)) throw base::ArgumentError(fmt::format("asset path added twice: {}", path));
    assets.emplace(std::move(lower), Asset{compression::Deflate(bytes),
                                           static_cast<std::uint32_t>(bytes.size()), base::Crc32(bytes)});
}

base::Bytes BundleWriter::Finish() const {
    std::size_t tableSize = 0;
    for (const auto& [path, asset] : assets) tableSize += 2 + path.size() + 16;
    std::uint64_t offset = BundleFile::HeaderSize + tableSize;

    base::Bytes out(BundleFile::Signature.begin(), BundleFile::Signature.end());
    out.push_back(BundleFile::FormatVersion);
    PutU32(out, static_cast<std::uint32_t>(assets.size()));
    PutU32(out, static_cast<std::uint32_t>(tableSize));
    for (const auto& [path, asset] : assets) {
        if (offset + asset.stored.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw base::ArgumentError("bundle larger than 4 GiB");
        }
        PutU16(out, static_cast<std::uint16_t>(path.size()));
        out.insert(out.end(), path.begin(), path.end());
        PutU32(out, static_cast<std::uint32_t>(offset));
        PutU32(out, static_cast<std::uint32_t>(asset.stored.size()));
        PutU32(out, asset.plainSize);
        PutU32(out, asset.crc);
        offset += asset.stored.size();
    }
    for (const auto& [path, asset] : assets) out.insert(out.end(), asset.stored.begin(), asset.stored.end());
    if (out.size() < BundleFile::MinimumSize) out.resize(BundleFile::MinimumSize, 0);
    return out;
}

}  // namespace engine
