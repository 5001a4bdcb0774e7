// The servers' side of the wire against the known answers of the game and chat servers.
#include "chat_packets.h"
#include "game_wire.h"

#include "base/error.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view PayloadKey = "w7Rk#pB2m&Yt9cE!";
constexpr std::string_view SocketKey = "mupa417026";
// These are 23 bytes, and the cipher keeps the length: 23 bytes make 32 Base64 characters, the
// last of them a single '='. That is the padding the test below cuts off.
const std::string Plain = "0a0b6465766963652d313a4f5610012a06312e302e3833";  // api.LoginRequest
const std::string Body = "fTw2DlUZIVdAF2M7b3NEC3EGfFsNSHE=";

}  // namespace

TEST(GameWire, CipherAndSignaturesMatchTheServersKnownAnswers) {
    EXPECT_EQ(devserver::EncipherPayload(base::FromHex(Plain), PayloadKey), Body);
    EXPECT_EQ(devserver::DecipherPayload(Body, PayloadKey), base::FromHex(Plain));
    // Some clients drop the padding.
    EXPECT_EQ(devserver::DecipherPayload(Body.substr(0, Body.size() - 1), PayloadKey), base::FromHex(Plain));
    EXPECT_EQ(devserver::LoginSign(base::AsBytes(Body), base::FromHex("0a1b2c3d"), 1700000000123),
              "1M2vnhl0e/j7uzA4eC5niw==");
    // An offset is added to 7919, so 8 gives 7927 and -3 gives 7916. The largest 64-bit offset
    // goes past the range and must come out as -9223372036854767890.
    const std::pair<std::int64_t, std::string_view> messages[] = {
        {8, "fiHuG0rPb87rXV8eTHL3jQ=="},
        {-3, "qLq96YMwiMcBOi5PqK1lsw=="},
        {9223372036854775807, "i1g4ky++15wMsH3i2UI2ag=="},  // the sum wraps
    };
    for (const auto& [offset, sign] : messages)
        EXPECT_EQ(devserver::MessageSign(base::AsBytes(Body), offset, "token-1", 7919), sign) << offset;
}

TEST(GameWire, TextThatIsNotBase64IsAFormatError) {
    // In turn: a length no Base64 text can have, a space, characters outside the alphabet, and
    // data after the padding.
    for (const std::string_view text : {"abcde", "ab cd", "<html>", "ab=d"})
        EXPECT_THROW(devserver::DecipherPayload(text, PayloadKey), base::FormatError) << text;
}

TEST(ChatPackets, EncodeTheServersKnownPackets) {
    struct Case {
        std::int32_t type;
        int sequence;
        std::string payload, packet;
    };
    // A packet opens with a four-byte length that does not count itself, then two bytes of type
    // and four of sequence number. An empty payload gives 16 (0x10) in a packet of 20 bytes, six
    // bytes of payload give 22 (0x16), and type -1 is written as ffff.
    const Case cases[] = {
        {1, 1, "", "00000010000100000001000000000000ce33ed9e"},
        {-1, 2, "0880e2cfaa06", "00000016ffff00000002000000000000455f5ad3ba03a75f81e7"},
        {4, 10000, "0a07746f6b656e2d31", "00000019000400002710000000000000df385a2ab88431ff4084e03981"},
    };
    devserver::ChatPackets packets(SocketKey);
    int sequence = 0;
    for (const auto& c : cases) {
        // The sequence number cannot be set from here, so packets are encoded and thrown away
        // until the next one has the wanted number: 9997 of them between the second case and the
        // third.
        for (; sequence < c.sequence - 1; ++sequence) packets.Encode({});
        EXPECT_EQ(base::ToHex(packets.Encode({c.type, base::FromHex(c.payload)})), c.packet) << c.sequence;
        ++sequence;
    }
}

// The server reads its clients' streams however TCP cuts them, empty payloads included.
TEST(ChatPackets, AStreamFedOneByteAtATimeGivesEveryPacketInOrder) {
    devserver::ChatPackets writer(SocketKey);
    base::Bytes stream;
    for (int i = 0; i < 3; ++i) {
        // Payloads of 0, 5 and 10 bytes, so the size can be worked out from the type when reading.
        const auto packet = writer.Encode({i, base::Bytes(static_cast<std::size_t>(i * 5), std::uint8_t(i))});
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    auto damaged = writer.Encode({9, {1, 2, 3}});
    // The length at the front is untouched, so the reader still knows where the next packet
    // begins.
    damaged.back() ^= 1;  // fails its check and is skipped alone
    stream.insert(stream.end(), damaged.begin(), damaged.end());
    const auto last = writer.Encode({7, {4}});
    stream.insert(stream.end(), last.begin(), last.end());

    devserver::ChatPackets reader(SocketKey);
    std::vector<std::int32_t> types;
    for (const auto byte : stream) {
        reader.Append({&byte, 1});
        // Next() gives nothing until a whole packet has been appended, so it is asked again after
        // every byte.
        while (auto message = reader.Next()) {
            EXPECT_EQ(message->payload.size(),
                      message->type == 7 ? 1u : static_cast<std::size_t>(message->type * 5));
            types.push_back(message->type);
        }
    }
    EXPECT_EQ(types, (std::vector<std::int32_t>{0, 1, 2, 7}));
}

TEST(ChatPackets, AnImpossibleLengthIsAFormatError) {
    // 0x0f is 15, one less than an empty payload needs; 0x01000001 is one more than 16 MiB.
    for (const auto* header : {"0000000f", "01000001", "ffffffff"}) {
        devserver::ChatPackets reader(SocketKey);
        auto bytes = base::FromHex(header);
        // Twenty bytes make a whole smallest packet, so the reader has a full header to judge.
        bytes.resize(20);
        reader.Append(bytes);
        EXPECT_THROW(reader.Next(), base::FormatError) << header;
    }
}
