#include "engine/content/bundle_scrambler.h"

#include "base/error.h"
#include "engine/content/bundle_file.h"

#include <fmt/core.h>

namespace engine {

std::array<BundleScrambler::Range, 3> BundleScrambler::Ranges(std::size_t size) {
    return {Range{0, 20}, Range{96, 186}, Range{size >= 10 ? size - 10 : 0, size}};
}

static void CheckKey(base::ByteView key) {
    if (key.size() != BundleScrambler::KeySize) {
        throw base::ArgumentError(
            fmt::format("a bundle key has {} bytes, not {}", BundleScrambler::KeySize, key.size()));
    }
}

void BundleScrambler::Scramble(base::Bytes& bytes, base::ByteView key, std::string_view name) {
    CheckKey(key);
    if (!CanScramble(bytes.size())) {
        throw base::FormatError(fmt::format("{}: {} bytes, too short to be a scrambled bundle (at least {})",
                                            name, bytes.size(), MinimumSize));
    }
    for (const auto range : Ranges(bytes.size())) {
        for (std::size_t i = range.begin, k = 0; i < range.end; ++i, k = (k + 1) % KeySize)
            bytes[i] ^= key[k];
    }
}

bool BundleScrambler::Descramble(base::Bytes& bytes, base::ByteView key, std::string_view name) {
    CheckKey(key);
    if (BundleFile::BeginsWithSignature(bytes)) return false;
    Scramble(bytes, key, name);
    return true;
}

}  // namespace engine
