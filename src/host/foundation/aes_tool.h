#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// AES-256-CBC with PKCS #7 padding under the deployment's key and IV, for byte arrays, files and
/// Base64 texts. Files come tagged ("AESEncrypt" then the ciphertext, so that a reader can tell
/// them from plain files and nothing is encrypted twice) or bare (the ciphertext alone).
///
/// Byte and text operations throw; file operations log their failure and answer nothing, and a
/// missing file is not a failure. Files are rewritten atomically: a failure leaves the old
/// content. Any thread.
class AESTool {
public:
    /// The file tag, written and compared as its 10 bytes.
    static constexpr std::string_view AESHead = "AESEncrypt";

    /// Takes the deployment's key material: the password as text, the salt and the IV as Base64
    /// of 16 bytes each. The player calls this before start-up; until then every operation fails
    /// as having no key. Throws ArgumentError for a salt or an IV of another form.
    static void SetSettings(std::string_view password, std::string_view saltBase64,
                            std::string_view ivBase64);

    /// Throws ArgumentError for empty input or no key, FormatError for ciphertext that does not
    /// decrypt under this key (bad padding, a length that is no multiple of 16).
    static base::Bytes AESEncrypt(base::ByteView encryptByte);
    static base::Bytes AESDecrypt(base::ByteView decryptByte);

    /// Rewrites a plain file in the tagged form; a tagged file is left alone (and the fact logged).
    static void AESFileEncrypt(const std::filesystem::path& path);
    /// Rewrites a tagged file with its plain content; any other file is left alone.
    static void AESFileDecrypt(const std::filesystem::path& path);
    /// The plain content of a tagged file; nothing for a missing or untagged file, or a failure.
    static std::optional<base::Bytes> AESFileByteDecrypt(const std::filesystem::path& path);
    /// Rewrites the file in the bare form, whatever it held.
    static void AESEncryptByPath(const std::filesystem::path& path);
    /// The whole file decrypted as the bare form (no tag check); nothing when missing or on failure.
    static std::optional<base::Bytes> AESDecryptToByte(const std::filesystem::path& path);

    /// The Base64 text of the encrypted UTF-8 bytes of the text, and back. Throw as AESEncrypt and
    /// AESDecrypt; FormatError also for text that is not Base64.
    static std::string AESEncryptToString(std::string_view encryptString);
    static std::string AESDecryptToString(std::string_view decryptString);

    /// Standard Base64 with padding and no line breaks, as the string form carries it.
    static std::string ToBase64(base::ByteView bytes);
    /// Throws FormatError for text that is not such Base64.
    static base::Bytes FromBase64(std::string_view text);

    /// The 32-byte key that a password and salt give; exposed so that other tools can match it.
    static base::Bytes DeriveKey(std::string_view password, base::ByteView salt);
};

}  // namespace host
