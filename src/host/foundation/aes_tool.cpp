#include "host/foundation/aes_tool.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

namespace host {
namespace {

constexpr std::size_t BlockSize = 16;

struct KeyMaterial {
    base::Bytes key;  // empty until the deployment's settings arrive
    base::Bytes iv;
};

std::mutex& SettingsLock() {
    static std::mutex lock;
    return lock;
}

KeyMaterial& Settings() {
    static KeyMaterial settings;
    return settings;
}

KeyMaterial CurrentSettings() {
    const std::lock_guard lock(SettingsLock());
    return Settings();
}

base::Bytes Sha1(base::ByteView first, base::ByteView second = {}) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), first.data(), first.size()) != 1 ||
        EVP_DigestUpdate(context.get(), second.data(), second.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw base::Error("SHA-1 is not available");
    }
    return {digest, digest + length};
}

base::Bytes Crypt(base::ByteView input, bool encrypt) {
    if (input.empty()) throw base::ArgumentError("AES: the data must not be empty");
    const auto settings = CurrentSettings();
    if (settings.key.empty()) throw base::ArgumentError("AES: the key must not be empty");

    // The context holds the key schedule; freeing it on every path also clears it.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, settings.key.data(),
                                      settings.iv.data(), encrypt ? 1 : 0) != 1)
        throw base::Error("AES: the cipher is not available");
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - BlockSize)
        throw base::ArgumentError("AES: the data is too long");
    base::Bytes output(input.size() + BlockSize);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        throw base::FormatError(
            encrypt ? "AES: encryption failed"
                    : "AES: the data does not decrypt under this key (bad padding or length)");
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return output;
}

bool HasTag(base::ByteView bytes) {
    const auto tag = base::AsBytes(AESTool::AESHead);
    return bytes.size() >= tag.size() && std::equal(tag.begin(), tag.end(), bytes.begin());
}

// Every file operation logs its failure the same way and answers nothing; a missing file is no failure.
template <class F>
auto Guarded(std::string_view operation, const std::filesystem::path& path, F&& body) -> decltype(body()) {
    using Result = decltype(body());
    try {
        if (std::filesystem::is_regular_file(path)) return body();
    } catch (const std::exception& failure) {
        base::log::Error("AESTool.{} {}: {}", operation, path.string(), failure.what());
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}

}  // namespace

void AESTool::SetSettings(std::string_view password, std::string_view saltBase64, std::string_view ivBase64) {
    const auto salt = FromBase64(saltBase64);
    const auto iv = FromBase64(ivBase64);
    if (salt.size() != BlockSize || iv.size() != BlockSize)
        throw base::ArgumentError("AES settings: the salt and the IV must each be Base64 of 16 bytes");
    auto key = password.empty() ? base::Bytes{} : DeriveKey(password, salt);
    const std::lock_guard lock(SettingsLock());
    Settings() = {std::move(key), iv};
}

base::Bytes AESTool::DeriveKey(std::string_view password, base::ByteView salt) {
    // PBKDF1 with SHA-1 and 100 rounds gives the first 20 bytes; the last 12 come from one more
    // hash of the 99th round behind the prefix "1". Files and tokens made elsewhere depend on it.
    auto round = Sha1(base::AsBytes(password), salt);
    for (int i = 1; i < 99; ++i) round = Sha1(round);
    auto key = Sha1(round);
    const auto extra = Sha1(base::AsBytes("1"), round);
    key.insert(key.end(), extra.begin(), extra.begin() + 12);
    return key;
}

base::Bytes AESTool::AESEncrypt(base::ByteView encryptByte) {
    return Crypt(encryptByte, true);
}

base::Bytes AESTool::AESDecrypt(base::ByteView decryptByte) {
    return Crypt(decryptByte, false);
}

void AESTool::AESFileEncrypt(const std::filesystem::path& path) {
    Guarded("AESFileEncrypt", path, [&] {
        const auto plain = base::ReadFileBytes(path);
        if (HasTag(plain)) {
            base::log::Info("{} is already encrypted", path.string());
            return;
        }
        auto tagged = base::ToBytes(AESHead);
        const auto cipher = AESEncrypt(plain);
        tagged.insert(tagged.end(), cipher.begin(), cipher.end());
        base::WriteFileAtomically(path, tagged);
    });
}

void AESTool::AESFileDecrypt(const std::filesystem::path& path) {
    Guarded("AESFileDecrypt", path, [&] {
        const auto bytes = base::ReadFileBytes(path);
        if (!HasTag(bytes)) return;
        base::WriteFileAtomically(path, AESDecrypt(base::ByteView(bytes).subspan(AESHead.size())));
    });
}

std::optional<base::Bytes> AESTool::AESFileByteDecrypt(const std::filesystem::path& path) {
    return Guarded("AESFileByteDecrypt", path, [&]() -> std::optional<base::Bytes> {
        const auto bytes = base::ReadFileBytes(path);
        if (!HasTag(bytes)) return std::nullopt;
        return AESDecrypt(base::ByteView(bytes).subspan(AESHead.size()));
    });
}

void AESTool::AESEncryptByPath(const std::filesystem::path& path) {
    Guarded("AESEncryptByPath", path,
            [&] { base::WriteFileAtomically(path, AESEncrypt(base::ReadFileBytes(path))); });
}

std::optional<base::Bytes> AESTool::AESDecryptToByte(const std::filesystem::path& path) {
    return Guarded("AESDecryptToByte", path,
                   [&]() -> std::optional<base::Bytes> { return AESDecrypt(base::ReadFileBytes(path)); });
}

std::string AESTool::AESEncryptToString(std::string_view encryptString) {
    return ToBase64(AESEncrypt(base::AsBytes(encryptString)));
}

std::string AESTool::AESDecryptToString(std::string_view decryptString) {
    return std::string(base::AsText(AESDecrypt(FromBase64(decryptString))));
}

std::string AESTool::ToBase64(base::ByteView bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

base::Bytes AESTool::FromBase64(std::string_view text) {
    // The block decoder forgives white space and counts padding as data; this form allows neither.
    const auto isDigit = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    };
    std::size_t padding = 0;
    if (text.size() % 4 != 0) throw base::FormatError("not Base64: the length is no multiple of 4");
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isDigit))
        throw base::FormatError("not Base64: a character outside the alphabet");
    if (text.empty()) return {};
    base::Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) throw base::FormatError("not Base64");
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

}  // namespace host
