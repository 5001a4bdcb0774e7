/*
 * Computes MD5 digests of files and text as hexadecimal. BuildFileMd5 streams the raw file, while
 * BuildFileMd5_AES loads it through ReadFile and digests the decrypted bytes, so the two give
 * different kinds of digest for one file. Both turn exceptions into a log line and an empty
 * optional.
 */
#include "host/foundation/md5_tool.h"

#include "base/digest.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "host/foundation/aes_tool.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace host {

std::optional<std::string> MD5Tool::BuildFileMd5(const std::filesystem::path& filePath) {
    // Downloads can be large, so the digest is fed a slice at a time instead of the whole file.
    try {
        std::ifstream file(filePath, std::ios::binary);
        if (!file) throw base::IoError("cannot open the file");
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                              EVP_MD_CTX_free);
        if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
            throw base::Error("MD5 is not available");
        char slice[64 * 1024];
        while (file) {
            // The last read usually comes up short and sets the fail bit, so only bad() counts as
            // an error and gcount() tells how much to digest. A file of 150000 bytes gives slices
            // of 65536, 65536 and 18928; an empty one gives a single slice of 0.
            file.read(slice, sizeof slice);
            if (file.bad()) throw base::IoError("cannot read the file");
            if (EVP_DigestUpdate(context.get(), slice, static_cast<std::size_t>(file.gcount())) != 1)
                throw base::Error("MD5 failed");
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) throw base::Error("MD5 failed");
        // MD5 fills 16 bytes of the larger buffer, hence 32 digits.
        return FormatMD5(base::ByteView(digest, length));
    } catch (const std::exception& failure) {
        base::log::Error("MD5Tool.BuildFileMd5 {}: {}", filePath.string(), failure.what());
        return std::nullopt;
    }
}

std::string MD5Tool::FormatMD5(base::ByteView data) {
    return base::ToHex(data);
}

// A caller cannot tell an empty file from a failed read by the result.
base::Bytes MD5Tool::ReadFile(const std::filesystem::path& fileName) {
    try {
        return base::ReadFileBytes(fileName);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string> MD5Tool::BuildFileMd5_AES(const std::filesystem::path& filePath) {
    try {
        return base::Md5Hex(AESTool::AESDecrypt(ReadFile(filePath)));
    } catch (const std::exception& failure) {
        base::log::Error("MD5Tool.BuildFileMd5_AES {}: {}", filePath.string(), failure.what());
        return std::nullopt;
    }
}

std::string MD5Tool::EncryptWithMD5(std::string_view con) {
    return base::Md5Hex(base::AsBytes(con));
}

}  // namespace host
