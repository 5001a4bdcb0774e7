#pragma once

#include "base/bytes.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// Scrambles and descrambles whole bundle files with a 22-byte key that the deployment supplies.
///
/// One operation does both: the bytes in [0, 20), [96, 186) and [size − 10, size) are XORed with
/// the key, the key starting again at its first byte for each range, one range after the other (so
/// on 186 to 195 bytes, where the last range overlaps the second, an overlapping byte changes twice).
/// Applying it twice gives the bytes back.
class BundleScrambler {
public:
    static constexpr std::size_t KeySize = 22;
    /// The end of the second range: shorter data cannot be scrambled.
    static constexpr std::size_t MinimumSize = 186;

    struct Range {
        std::size_t begin = 0, end = 0;
    };

    /// The three ranges for data of `size` bytes, in the order they are applied. Only meaningful
    /// when CanScramble(size); shorter data has ranges that run past its end.
    static std::array<Range, 3> Ranges(std::size_t size);

    /// Whether all three ranges lie inside data of `size` bytes.
    static bool CanScramble(std::size_t size) { return size >= MinimumSize; }

    /// Applies the operation. Throws ArgumentError for a key that is not 22 bytes, and FormatError
    /// naming `name` for data shorter than 186 bytes, before touching any byte.
    static void Scramble(base::Bytes& bytes, base::ByteView key, std::string_view name = "data");

    /// Applies the operation unless the bytes begin with the bundle signature (they are plain
    /// already); reports whether it did. Failures as for Scramble, so a short buffer that is not a
    /// plain bundle is refused rather than partly changed.
    static bool Descramble(base::Bytes& bytes, base::ByteView key, std::string_view name = "data");
};

}  // namespace engine
