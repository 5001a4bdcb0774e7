/*
 * Checks the byte-level readers and writers of the chat code, mostly by writing values, handing
 * the bytes to a second object and reading them back in the same order. The order matters because
 * the streams carry no field tags, so a wrong width or prefix shifts the reads after it. Text too
 * long for its prefix, input that ends early and an empty key must be refused. The two RC4 forms
 * are compared with each other: one starts afresh on each call, the other keeps its state.
 */
#include "base/error.h"
#include "host/net/chat/code_byte_buffer.h"
#include "host/net/chat/jm_rc4.h"
#include "host/net/chat/net_stream_coder.h"
#include "host/net/chat/rc4_util.h"

#include <gtest/gtest.h>

using namespace host;

TEST(NetStreamCoder, TextsCarryTheirUtf8ByteCount) {
    NetStreamCoder writer;
    writer.WriteString8("金币 ok");
    writer.WriteString16("é");
    writer.WriteInt16(-2);
    const auto bytes = writer.GetBuffer();
    // The prefix counts bytes, not characters: two three-byte characters, a space and two letters
    // make 3 + 3 + 1 + 2 = 9.
    EXPECT_EQ(bytes[0], 9);
    NetStreamCoder reader(bytes);
    EXPECT_EQ(reader.ReadString8(), "金币 ok");
    EXPECT_EQ(reader.ReadString16(), "é");
    EXPECT_EQ(reader.ReadInt16(), -2);
    EXPECT_THROW(reader.ReadByte(), base::FormatError);
}

// Guards against a long text whose length wraps in its prefix and misaligns the rest of the stream.
TEST(NetStreamCoder, TextsTooLongForTheirPrefixAreErrors) {
    NetStreamCoder coder;
    // 256 is one more than a one-byte prefix can hold, and 32768 is one past a signed 16-bit
    // count.
    EXPECT_THROW(coder.WriteString8(std::string(256, 'a')), base::ArgumentError);
    EXPECT_THROW(coder.WriteString16(std::string(32768, 'a')), base::ArgumentError);
    // A refused write leaves nothing behind, not even its prefix.
    EXPECT_EQ(coder.GetLength(), 0);
    CodeByteBuffer buffer;
    EXPECT_THROW(buffer.WriteString(std::string(65536, 'a')), base::ArgumentError);
    EXPECT_TRUE(buffer.ToBytes().empty());
}

TEST(CodeByteBuffer, ReadsBackWhatItWrites) {
    CodeByteBuffer writer;
    writer.WriteByte(0xFE);
    writer.WriteShort(0xBEEF);
    writer.WriteInt(-7);
    // This is -(2^53 + 1), which a double cannot hold, so a long passed through floating point
    // would read back changed.
    writer.WriteLong(-9007199254740993);
    writer.WriteFloat(1.5f);
    writer.WriteDouble(-0.25);
    writer.WriteString("金币");
    // The explicit length keeps the leading zero byte, where a plain literal would give an empty
    // view.
    writer.WriteBytes(base::AsBytes(std::string_view("\x00\x01", 2)));
    writer.WritePureBytes(base::AsBytes("xyz"));
    CodeByteBuffer reader(writer.ToBytes());
    EXPECT_EQ(reader.ReadByte(), 0xFE);
    EXPECT_EQ(reader.ReadShort(), 0xBEEF);
    EXPECT_EQ(reader.ReadInt(), -7);
    EXPECT_EQ(reader.ReadLong(), -9007199254740993);
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), -0.25);
    EXPECT_EQ(reader.ReadString(), "金币");
    EXPECT_EQ(reader.ReadBytes(), base::ToBytes(std::string_view("\x00\x01", 2)));
    EXPECT_EQ(reader.ReadPureBytes(3), base::ToBytes("xyz"));
}

TEST(CodeByteBuffer, LongIsTheOneLittleEndianForm) {
    CodeByteBuffer buffer;
    buffer.WriteLong(1);
    buffer.WriteInt(1);
    EXPECT_EQ(base::ToHex(buffer.ToBytes()), "010000000000000000000001");
}

// A truncated or lying message is an error, with nothing allocated from its counts.
TEST(CodeByteBuffer, TruncatedInputIsAFormatError) {
    // The counts are 2147483647, -1 when read as signed, and 5 with only two bytes after it.
    const std::string_view cases[] = {"7fffffff", "ffffffff", "000000050102"};
    for (const auto hex : cases) {
        CodeByteBuffer reader(base::FromHex(hex));
        EXPECT_THROW(reader.ReadBytes(), base::FormatError) << hex;
    }
    CodeByteBuffer reader(base::FromHex("0003aa"));
    EXPECT_THROW(reader.ReadString(), base::FormatError);
    EXPECT_THROW(reader.WriteByte(1), base::Error);
    reader.Close();
    EXPECT_THROW(reader.ReadByte(), base::DestroyedError);
}

TEST(RC4Util, HexAndTextFormsRoundTrip) {
    const base::Bytes bytes = {0x0A, 0xFF};
    EXPECT_EQ(RC4Util::toHexString(RC4Util::asString(bytes)), "0aff");
    EXPECT_EQ(RC4Util::HexString2Bytes("0aff"), bytes);
    // An odd last digit is dropped, not reported.
    EXPECT_EQ(RC4Util::HexString2Bytes("0AFF1"), bytes);
    EXPECT_THROW(RC4Util::HexString2Bytes("0g"), base::FormatError);
    const std::string key = "mupa417026";
    EXPECT_EQ(RC4Util::decryptRC4(RC4Util::encryptRC4("hello, chat", key), key), "hello, chat");
    EXPECT_EQ(RC4Util::decryptRC4Byte(RC4Util::encryptRC4(bytes, key), key), bytes);
    EXPECT_THROW(RC4Util::RC4Base(bytes, ""), base::ArgumentError);
    EXPECT_FALSE(RC4Util::initKey("").has_value());
}

// The first run from a fresh box is plain RC4; later runs start from the box the last one left.
TEST(JMRC4, KeepsItsPermutationBetweenRuns) {
    const auto input = base::ToBytes("the same input");
    JMRC4 rc4("mupa417026");
    EXPECT_EQ(*RC4Util::initKey("mupa417026"), rc4.mBox);
    const auto first = rc4.Execute(input, static_cast<std::int32_t>(input.size()));
    EXPECT_EQ(first, RC4Util::RC4Base(input, "mupa417026"));
    EXPECT_NE(rc4.Execute(input, static_cast<std::int32_t>(input.size())), first);
    // The input has 14 bytes, so a count of 99 must be refused.
    EXPECT_THROW(rc4.Execute(input, 99), base::ArgumentError);
}
