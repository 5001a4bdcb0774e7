#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// MD5 digests as 32 lower-case hexadecimal digits, the form the content manifest carries.
/// No shared state; any thread.
class MD5Tool {
public:
    /// The digest of the file's content, read as a stream; nothing (and an error line) when the
    /// file is missing or unreadable.
    static std::optional<std::string> BuildFileMd5(const std::filesystem::path& filePath);
    /// Each byte as two lower-case hexadecimal digits, in order, no separators.
    static std::string FormatMD5(base::ByteView data);
    /// The file's whole content; empty, and no log line, on any failure.
    static base::Bytes ReadFile(const std::filesystem::path& fileName);
    /// The digest of the AES decryption of a whole file in the bare form; nothing (and an error
    /// line) on failure, which includes a file in the tagged form.
    static std::optional<std::string> BuildFileMd5_AES(const std::filesystem::path& filePath);
    /// The digest of the text's bytes (UTF-8).
    static std::string EncryptWithMD5(std::string_view con);
};

}  // namespace host
