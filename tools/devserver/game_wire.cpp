#include "game_wire.h"

#include "base/error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace devserver {

namespace {

std::string Base64(base::ByteView bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict: the block decoder would forgive white space and count padding as data.
base::Bytes FromBase64(std::string text) {
    if (text.size() % 4 != 0) text.append(4 - text.size() % 4, '=');
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Digit(text[i])) throw base::FormatError("the body is not Base64");
    }
    base::Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) throw base::FormatError("the body is not Base64");
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

base::Bytes Digest(const EVP_MD* kind, base::ByteView data) {
    base::Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, kind, nullptr) != 1)
        throw base::Error("digest failed");
    digest.resize(length);
    return digest;
}

void Append(base::Bytes& to, base::ByteView bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void Xor(base::Bytes& bytes, std::string_view key) {
    if (key.empty()) throw base::ArgumentError("the payload key is empty");
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
}

}  // namespace

std::string EncipherPayload(base::ByteView plain, std::string_view payloadKey) {
    base::Bytes bytes(plain.begin(), plain.end());
    Xor(bytes, payloadKey);
    return Base64(bytes);
}

base::Bytes DecipherPayload(std::string_view text, std::string_view payloadKey) {
    auto bytes = FromBase64(std::string(text));
    Xor(bytes, payloadKey);
    return bytes;
}

std::string LoginSign(base::ByteView body, base::ByteView loginProof, std::int64_t time) {
    auto message = base::ToBytes(Base64(Digest(EVP_sha256(), body)));
    Append(message, loginProof);
    Append(message, base::AsBytes(std::to_string(time)));
    return Base64(Digest(EVP_md5(), message));
}

std::string MessageSign(base::ByteView body, std::int64_t offset, std::string_view token,
                        std::int64_t addend) {
    const auto shifted =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(addend));
    base::Bytes message;
    Append(message, base::AsBytes(std::to_string(offset)));
    Append(message, base::AsBytes(token));
    Append(message, body);
    Append(message, base::AsBytes(std::to_string(shifted)));
    return Base64(Digest(EVP_md5(), message));
}

bool SameSignature(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace devserver
