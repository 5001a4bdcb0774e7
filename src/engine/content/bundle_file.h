#pragma once

#include "base/bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// The bundle file: a table of lower-case asset paths and the assets, each compressed and checksummed
/// on its own so that one asset is decoded only when it is asked for.
///
/// Layout, numbers little-endian:
///
///     0       7   "VelloFS"
///     7       1   format version (1)
///     8       4   asset count
///     12      4   table size in bytes
///     16      …   the table, one record per asset in ascending path order:
///                   u16 path length, the path (UTF-8, lower case),
///                   u32 data offset from the start of the file, u32 stored size,
///                   u32 plain size, u32 CRC-32 of the plain bytes
///     …       …   the stored (zlib) assets, then zero bytes up to the minimum size
///
/// Nothing in the file records when or where it was made, so the same assets give the same bytes.
struct BundleFile {
    static constexpr std::string_view Signature = "VelloFS";
    static constexpr std::uint8_t FormatVersion = 1;
    static constexpr std::size_t HeaderSize = 16;
    /// The scrambler works on the first 186 bytes and the last 10; a bundle is never shorter than both.
    static constexpr std::size_t MinimumSize = 196;

    /// Limits that a reader holds every bundle to, whatever its table claims.
    static constexpr std::size_t MaxAssetCount = 1u << 20;
    static constexpr std::size_t MaxPathLength = 1024;
    static constexpr std::size_t MaxAssetSize = 256u << 20;

    /// Whether the bytes begin with the signature (a plain, not a scrambled, bundle).
    static bool BeginsWithSignature(base::ByteView bytes) {
        return bytes.size() >= Signature.size() && base::AsText(bytes.first(Signature.size())) == Signature;
    }
};

}  // namespace engine
