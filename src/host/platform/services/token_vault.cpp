/*
 * Turns a secret into a prefixed hexadecimal string and back, using OpenSSL's authenticated
 * encryption. Seal and Open share one byte layout, so a change to either the sizes or the order
 * must be made in both. They fail differently: Seal throws, while Open logs a warning and returns
 * what it was given.
 */
#include "host/platform/services/token_vault.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/log.h"
#include "sdk/key_store.h"
#include "sdk/services.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace host {
namespace {

constexpr std::string_view KeyAlias = "preferences.tokens";
// 12 bytes is the default GCM nonce length in OpenSSL, so neither init call sets one. Another size
// would need the length set on the context before the nonce is passed.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

base::Bytes Key() {
    if (!sdk::Services::Exists() || !sdk::Services::Current().keystore)
        throw base::Error("no key store is installed");
    return sdk::Services::Current().keystore->Key(KeyAlias);
}

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw base::Error("cannot make a cipher context");
    return context;
}

}  // namespace

std::string TokenVault::Seal(std::string_view plain) {
    const auto key = Key();
    // The ciphertext is as long as the plain text. A 5-character text takes 12 + 5 + 16 = 33
    // bytes, which become 66 hexadecimal digits, or 71 characters with the prefix.
    base::Bytes sealed(NonceSize + plain.size() + TagSize);
    if (RAND_bytes(sealed.data(), NonceSize) != 1) throw base::Error("no random nonce");
    const auto context = NewContext();
    int length = 0;
    auto* out = sealed.data() + NonceSize;
    // The chain stops at the first step that fails. The tag can be read only after the final step,
    // and goes right behind the ciphertext.
    const bool ok =
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
        EVP_EncryptUpdate(context.get(), out, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), out + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, out + plain.size()) == 1;
    if (!ok) throw base::Error("the token could not be sealed");
    return std::string(Version) + base::ToHex(sealed);
}

std::string TokenVault::Open(std::string_view stored) {
    // Text without the prefix is returned before the key store is asked, so plain values can be
    // read without one.
    if (!stored.starts_with(Version)) return std::string(stored);
    try {
        const auto sealed = base::FromHex(stored.substr(Version.size()));
        // Keeps the subtraction below from wrapping round. Exactly 28 bytes is valid and opens to
        // an empty text.
        if (sealed.size() < NonceSize + TagSize) throw base::FormatError("too short");
        const auto key = Key();
        const auto size = static_cast<int>(sealed.size() - NonceSize - TagSize);
        std::string plain(static_cast<std::size_t>(size), '\0');
        auto* out = reinterpret_cast<unsigned char*>(plain.data());
        auto tag = base::Bytes(sealed.end() - TagSize, sealed.end());
        const auto context = NewContext();
        int length = 0;
        // The tag has to be set before the final step, which is where it is checked. Until that
        // succeeds the buffer holds unverified bytes, so it is returned only when every step
        // passed.
        const bool ok =
            EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
            EVP_DecryptUpdate(context.get(), out, &length, sealed.data() + NonceSize, size) == 1 &&
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1 &&
            EVP_DecryptFinal_ex(context.get(), out + length, &length) == 1;
        if (ok) return plain;
        base::log::Warning("a sealed preference does not open under this install's key; it is read as it is");
    } catch (const std::exception& e) {
        base::log::Warning("a sealed preference cannot be opened ({}); it is read as it is", e.what());
    }
    // A failed check and a caught exception both end here. The returned text still carries its
    // prefix, so a later Open can try it again.
    return std::string(stored);
}

}  // namespace host
