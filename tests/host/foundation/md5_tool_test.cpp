#include "host/foundation/md5_tool.h"

#include "base/error.h"
#include "base/files.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/crc32.h"
#include "log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::CRC32;
using host::MD5Tool;

// Guards against upper-case or separated digits, which the manifest comparison would reject.
TEST(Md5Tool, FormatsLowerCaseHex) {
    EXPECT_EQ(MD5Tool::FormatMD5({}), "");
    EXPECT_EQ(MD5Tool::FormatMD5(base::Bytes{0x0A, 0xFF}), "0aff");
}

// Guards against a streamed file digest that differs from the text digest, or fails on empty files.
TEST(Md5Tool, FileAndTextDigestsAgree) {
    testing_support::TempFolder folder;
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"\xe9\x87\x91\xe5\xb8\x81 coins", MD5Tool::EncryptWithMD5("\xe9\x87\x91\xe5\xb8\x81 coins")},
        {std::string(200000, 'x'), MD5Tool::EncryptWithMD5(std::string(200000, 'x'))},  // several slices
    };
    for (const auto& [content, digest] : cases) {
        base::WriteFileAtomically(folder / "f", content);
        EXPECT_EQ(MD5Tool::BuildFileMd5(folder / "f"), digest);
    }
    EXPECT_EQ(MD5Tool::EncryptWithMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Guards against a throwing digest on a missing file and against unlogged failures.
TEST(Md5Tool, FailuresAnswerNothing) {
    testing_support::TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(MD5Tool::BuildFileMd5(folder / "missing"));
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
    EXPECT_TRUE(MD5Tool::ReadFile(folder / "missing").empty());
    EXPECT_EQ(log.Size(), 1u);
}

// Guards against digesting the ciphertext instead of the plain bytes, or accepting a tagged file.
TEST(Md5Tool, DigestOfAnEncryptedFile) {
    testing_support::TempFolder folder;
    LogCapture log;
    host::AESTool::SetSettings("SamplePasswordAbc", "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    base::WriteFileAtomically(folder / "f", std::string_view("plain content"));
    host::AESTool::AESEncryptByPath(folder / "f");
    EXPECT_EQ(MD5Tool::BuildFileMd5_AES(folder / "f"), MD5Tool::EncryptWithMD5("plain content"));
    base::WriteFileAtomically(folder / "g", std::string_view("plain content"));
    host::AESTool::AESFileEncrypt(folder / "g");
    EXPECT_FALSE(MD5Tool::BuildFileMd5_AES(folder / "g"));
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
}

// Guards against the 0 of empty input where packets expect all ones, and against reading past size.
TEST(Crc32, CoversTheLeadingBytes) {
    const CRC32 crc;
    const auto digits = base::ToBytes("123456789");
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {9, 0xCBF43926u},
        {0, 0xFFFFFFFFu},
        {-5, 0xFFFFFFFFu},
        {1, 0x83DCEFB7u},
    };
    for (const auto& [size, value] : cases) EXPECT_EQ(crc.Compute(digits, size), value) << size;
    EXPECT_EQ(crc.Compute({}, 0), 0xFFFFFFFFu);
    EXPECT_THROW(crc.Compute(digits, 10), base::ArgumentError);
}
