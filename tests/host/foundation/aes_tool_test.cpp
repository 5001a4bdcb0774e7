#include "host/foundation/aes_tool.h"

#include "base/error.h"
#include "base/files.h"
#include "log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

using host::AESTool;

namespace {

constexpr std::string_view Password = "SamplePasswordAbc";
constexpr std::string_view Salt = "c2FtcGxlLXNhbHQtMTZieQ==";
constexpr std::string_view Iv = "c2FtcGxlLWl2LTE2Ynl0ZQ==";

struct AesTest : ::testing::Test {
    testing_support::TempFolder folder;
    LogCapture log;
    void SetUp() override { AESTool::SetSettings(Password, Salt, Iv); }
    std::filesystem::path Write(std::string_view name, std::string_view content) {
        base::WriteFileAtomically(folder / name, content);
        return folder / name;
    }
    std::string Read(const std::filesystem::path& path) { return base::ReadFileText(path); }
};

}  // namespace

// Guards against a key derivation that differs from the one other tools use (wrong rounds or digest).
TEST_F(AesTest, DerivesTheSharedKey) {
    EXPECT_EQ(base::ToHex(AESTool::DeriveKey(Password, AESTool::FromBase64(Salt))),
              "4434c2621abc8711dce805f01e2199cdaf9c76724bb183102478771f10798853");
}

// Guards against texts that tokens and files made elsewhere cannot match: encoding, padding, IV.
TEST_F(AesTest, EncryptsTextsAsOtherToolsDo) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"fifteen bytes..", "ovR96cSN740fc+km0qzlew=="},
        {"sixteen bytes...", "kq5axCnSQjRwK9EbTNcwvyBWJNjDqMV4gZq7h+6MXFE="},
        {"\xe9\x87\x91\xe5\xb8\x81", "ApeOLChZg1LlM07TuoQAfw=="},
    };
    for (const auto& [text, encrypted] : cases) {
        EXPECT_EQ(AESTool::AESEncryptToString(text), encrypted) << text;
        EXPECT_EQ(AESTool::AESDecryptToString(encrypted), text) << text;
    }
}

// Guards against swallowed failures of the byte and text forms, which must reach the caller.
TEST_F(AesTest, ByteAndTextFormsThrow) {
    EXPECT_THROW(AESTool::AESEncryptToString(""), base::ArgumentError);
    EXPECT_THROW(AESTool::AESDecrypt({}), base::ArgumentError);
    EXPECT_THROW(AESTool::AESDecrypt(base::Bytes(15, 1)), base::FormatError);  // no whole block
    EXPECT_THROW(AESTool::AESDecrypt(base::Bytes(32, 7)), base::FormatError);  // bad padding
    EXPECT_THROW(AESTool::AESDecryptToString("not base64!"), base::FormatError);
    AESTool::SetSettings("", Salt, Iv);
    EXPECT_THROW(AESTool::AESEncrypt(base::ToBytes("x")), base::ArgumentError);  // no key
}

// Guards against key material of the wrong form being accepted from the deployment.
TEST_F(AesTest, RejectsSaltOrIvOfAnotherForm) {
    EXPECT_THROW(AESTool::SetSettings(Password, "c2hvcnQ=", Iv), base::ArgumentError);
    EXPECT_THROW(AESTool::SetSettings(Password, Salt, "not base64"), base::FormatError);
    EXPECT_EQ(AESTool::AESEncryptToString("fifteen bytes.."), "ovR96cSN740fc+km0qzlew==");  // unchanged
}

// Guards against a missing full padding block and against padding a 15-byte input to 32.
TEST_F(AesTest, PadsToTheNextWholeBlock) {
    EXPECT_EQ(AESTool::AESEncrypt(base::Bytes(15, 1)).size(), 16u);
    EXPECT_EQ(AESTool::AESEncrypt(base::Bytes(16, 1)).size(), 32u);
}

// Guards against encrypting a file twice and against losing bytes on the way back.
TEST_F(AesTest, TaggedFileRoundTripsAndIsNotEncryptedTwice) {
    const std::string plain = "sixteen bytes...";
    const auto path = Write("a.bin", plain);
    AESTool::AESFileEncrypt(path);
    const auto once = Read(path);
    EXPECT_EQ(once.size(), 10u + 32u);
    EXPECT_EQ(once.substr(0, 10), "AESEncrypt");
    AESTool::AESFileEncrypt(path);
    EXPECT_EQ(Read(path), once);
    EXPECT_EQ(log.Count("already encrypted"), 1u);
    EXPECT_EQ(base::AsText(*AESTool::AESFileByteDecrypt(path)), plain);
    AESTool::AESFileDecrypt(path);
    EXPECT_EQ(Read(path), plain);
    EXPECT_EQ(log.Count(base::LogLevel::Error), 0u);
}

// Guards against the bare form being read with a tag check, or tagged content taken as plain.
TEST_F(AesTest, BareFormAndUntaggedFiles) {
    const auto bare = Write("bare.bin", "fifteen bytes..");
    AESTool::AESEncryptByPath(bare);
    EXPECT_EQ(AESTool::AESEncryptToString("fifteen bytes.."), AESTool::ToBase64(base::ReadFileBytes(bare)));
    EXPECT_EQ(base::AsText(*AESTool::AESDecryptToByte(bare)), "fifteen bytes..");

    const auto plain = Write("plain.txt", "short");  // under 10 bytes: never tagged
    EXPECT_FALSE(AESTool::AESFileByteDecrypt(plain));
    AESTool::AESFileDecrypt(plain);
    EXPECT_EQ(Read(plain), "short");
    EXPECT_EQ(log.Size(), 0u);

    AESTool::AESFileEncrypt(plain);
    EXPECT_FALSE(AESTool::AESDecryptToByte(plain));  // the tag is taken as ciphertext
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
}

// Guards against a failing rewrite that truncates the file, and against logging missing files.
TEST_F(AesTest, FailuresLeaveTheFileAndMissingFilesAreQuiet) {
    const auto broken = Write("broken.bin", "AESEncrypt0123456789abcdef");  // tag, then no whole block
    AESTool::AESFileDecrypt(broken);
    EXPECT_EQ(Read(broken), "AESEncrypt0123456789abcdef");
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);

    const auto missing = folder / "missing.bin";
    AESTool::AESFileEncrypt(missing);
    AESTool::AESEncryptByPath(missing);
    AESTool::AESFileDecrypt(missing);
    EXPECT_FALSE(AESTool::AESFileByteDecrypt(missing));
    EXPECT_FALSE(AESTool::AESDecryptToByte(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(log.Size(), 1u);
}

// Guards against a rewrite in place: the encrypted file must replace the old one whole, so no
// leftover beside it and an empty file (nothing to encrypt) stays as it was.
TEST_F(AesTest, RewritesAtomically) {
    const auto empty = Write("empty.bin", "");
    AESTool::AESFileEncrypt(empty);
    EXPECT_EQ(Read(empty), "");
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
    const auto path = Write("b.bin", "content");
    AESTool::AESFileEncrypt(path);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
        EXPECT_FALSE(base::IsAtomicWriteLeftover(entry.path()));
    }
    EXPECT_EQ(files, 2u);
}
