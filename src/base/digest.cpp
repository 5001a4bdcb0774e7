/*
 * Computes MD5, SHA-256 and CRC-32 over a block of bytes held in memory. The two hashes share one
 * OpenSSL path that differs by algorithm and the name used in errors, while the checksum goes
 * through zlib.
 */
#include "base/digest.h"

#include "base/error.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace base {

namespace {

std::string DigestHex(const EVP_MD* kind, const char* name, ByteView bytes) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The chain stops at the first failure, so a null context is not passed on; an OpenSSL set up
    // without the algorithm ends here too.
    if (!context || EVP_DigestInit_ex(context.get(), kind, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw Error(std::string(name) + " is not available");
    }
    return ToHex(ByteView(digest, length));
}

}  // namespace

std::string Md5Hex(ByteView bytes) {
    return DigestHex(EVP_md5(), "MD5", bytes);
}

std::string Sha256Hex(ByteView bytes) {
    return DigestHex(EVP_sha256(), "SHA-256", bytes);
}

std::uint32_t Crc32(ByteView bytes) {
    // zlib counts in uInt, so very large buffers go through in slices.
    constexpr std::size_t Slice = 1u << 30;
    // Starts at 0, which is also the result for empty input.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t offset = 0; offset < bytes.size(); offset += Slice) {
        const auto count = std::min(Slice, bytes.size() - offset);
        crc = crc32(crc, bytes.data() + offset, static_cast<uInt>(count));
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace base
