/*
 * Tests the chat packet codec in both directions: Enocde numbers and encrypts a payload and adds a
 * check value, while Decode gathers bytes over one or more reads and hands each complete packet to
 * a callback. A packet is a 20-byte header followed by the payload. The header holds a four-byte
 * length that leaves itself out, a two-byte type, a four-byte sequence number, two zero bytes and
 * an eight-byte check value, with the high byte first. Codec records what the callback receives,
 * so tests can compare whole lists of deliveries.
 */
#include "host/net/chat/chat_protobuf_decoder.h"

#include "base/error.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using host::ChatProtobufDecoder;
using host::ChatSequence;

namespace {

constexpr std::string_view SocketKey = "mupa417026";

struct Delivered {
    std::int32_t connection;
    std::int32_t type;
    base::Bytes payload;
    bool operator==(const Delivered&) const = default;
};

// Members are built in declaration order, so counters must stay above decoder, which takes it. The
// callback holds this, so a copied or moved Codec would still record into the first one.
struct Codec {
    std::shared_ptr<ChatSequence> counters = std::make_shared<ChatSequence>();
    std::vector<Delivered> delivered;
    ChatProtobufDecoder decoder{counters,
                                [this](std::int32_t id, std::int32_t type, base::Bytes payload) {
                                    delivered.push_back({id, type, std::move(payload)});
                                },
                                SocketKey};
};

// Three packets of another sender, the middle one with an empty payload.
base::Bytes Stream(std::vector<Delivered>& expected) {
    Codec sender;
    base::Bytes stream;
    const std::vector<std::pair<std::int32_t, std::string>> messages = {
        {4, std::string(5000, 'a')}, {1, ""}, {-1, "\x08\x80\xe2\xcf\xaa\x06"}};
    for (const auto& [type, text] : messages) {
        const auto packet = sender.decoder.Enocde(base::AsBytes(text), type);
        stream.insert(stream.end(), packet.begin(), packet.end());
        // The 7 is the connection id that callers must pass to Decode for the lists to match.
        expected.push_back({7, type, base::ToBytes(text)});
    }
    return stream;
}

}  // namespace

// Known answers, taken from the chat server's own packets.
TEST(ChatPacket, MatchesTheServersPackets) {
    const struct {
        std::int32_t type;
        std::int32_t sequence;
        std::string_view payloadHex;
        std::string_view packetHex;
    } cases[] = {
        {1, 1, "", "00000010000100000001000000000000ce33ed9e"},
        {-1, 2, "0880e2cfaa06", "00000016ffff00000002000000000000455f5ad3ba03a75f81e7"},
        {4, 10000, "0a07746f6b656e2d31", "00000019000400002710000000000000df385a2ab88431ff4084e03981"},
    };
    for (const auto& c : cases) {
        Codec codec;
        while (codec.counters->SendSeqIndex() + 1 < c.sequence) codec.counters->AddSendSeqIndex();
        // Enocde advances the counter before stamping it, so the loop stops one short: for 10000
        // it leaves 9999.
        EXPECT_EQ(base::ToHex(codec.decoder.Enocde(base::FromHex(c.payloadHex), c.type)), c.packetHex);

        const auto packet = base::FromHex(c.packetHex);
        codec.decoder.Decode(packet, static_cast<std::int32_t>(packet.size()), 3);
        ASSERT_EQ(codec.delivered.size(), 1u) << c.packetHex;
        EXPECT_EQ(codec.delivered[0], (Delivered{3, c.type, base::FromHex(c.payloadHex)}));
    }
}

TEST(ChatPacket, SequenceNumbersWrapAfterTenThousand) {
    Codec codec;
    std::int32_t last = 0;
    for (int i = 0; i < 10001; ++i) last = ChatProtobufDecoder::ReadInt(codec.decoder.Enocde({}, 1), 6);
    // Numbers run from 1 to 10000 and then start at 1 again, not 0, so packet 10001 carries 1.
    EXPECT_EQ(last, 1);
}

// Guards against packets lost when the stream is cut inside a header or a payload.
TEST(ChatPacket, EveryCutOfTheStreamDeliversEveryPacketInOrder) {
    std::vector<Delivered> expected;
    const auto stream = Stream(expected);
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        Codec codec;
        std::size_t offset = 0;
        while (offset < stream.size()) {
            // Round 0 feeds one byte a read; the others cut at random.
            const auto count =
                round == 0 ? 1 : std::min<std::size_t>(stream.size() - offset, 1 + random() % 6000);
            // The view runs to the end of the stream while count covers only this read, so Decode
            // must go by count.
            codec.decoder.Decode(base::ByteView(stream).subspan(offset), static_cast<std::int32_t>(count), 7);
            offset += count;
        }
        EXPECT_EQ(codec.delivered, expected) << "round " << round;
        EXPECT_EQ(codec.decoder.PendingCount(), 0u);
    }
}

// A length that no packet has ends the stream at once: nothing waits for, or is reserved from, it.
TEST(ChatPacket, ImpossibleLengthsAreReceiveErrors) {
    // A packet without payload already has length 16, so 15 is one too small; 01000001 is one
    // above the largest allowed, and ffffffff is -1 when signed.
    const std::string_view lengths[] = {"0000000f", "00000000", "ffffffff", "01000001", "7fffffff"};
    for (const auto lengthHex : lengths) {
        Codec codec;
        const auto good = codec.decoder.Enocde(base::AsBytes("x"), 2);
        auto bytes = good;
        const auto bad = base::FromHex(lengthHex);
        bytes.insert(bytes.end(), bad.begin(), bad.end());
        EXPECT_THROW(codec.decoder.Decode(bytes, static_cast<std::int32_t>(bytes.size()), 1),
                     base::FormatError)
            << lengthHex;
        EXPECT_EQ(codec.delivered.size(), 1u);
        EXPECT_EQ(codec.decoder.PendingCount(), 0u);
    }
    Codec codec;  // the largest allowed length only waits for its bytes
    const auto largest = base::FromHex("01000000");
    codec.decoder.Decode(largest, 4, 1);
    EXPECT_EQ(codec.decoder.PendingCount(), 4u);
}

// Guards against one damaged packet taking the rest of the read with it.
TEST(ChatPacket, AFailedCheckDropsThatPacketAlone) {
    std::vector<Delivered> expected;
    const auto clean = Stream(expected);
    // The first packet takes 5000 payload bytes and a 20-byte header, so the second starts at 5020
    // and, being header only, ends at 5040.
    const auto second = 5000 + 20;  // the empty packet
    const auto third = second + 20;
    const std::vector<std::size_t> damages = {
        third + 20,  // a payload byte
        third + 6,   // the sequence number, which the check covers
        third + 12,  // the check value's upper half, which must be zero
    };
    for (const auto at : damages) {
        auto stream = clean;
        stream[at] ^= 0x01;
        Codec codec;
        codec.decoder.Decode(stream, static_cast<std::int32_t>(stream.size()), 7);
        EXPECT_EQ(codec.delivered, std::vector<Delivered>(expected.begin(), expected.begin() + 2)) << at;
        // The dropped packet counts as received too. The count is not copied from the header,
        // since it stays 3 even when the sequence number is the damaged field.
        EXPECT_EQ(codec.counters->RecvSeqIndex(), 3);
    }
}

TEST(ChatPacket, RestartedCipherGivesEqualPayloadsForEqualMessages) {
    Codec codec;
    const auto a = codec.decoder.Enocde(base::AsBytes("same"), 9);
    const auto b = codec.decoder.Enocde(base::AsBytes("same"), 9);
    EXPECT_EQ(base::Bytes(a.begin() + 20, a.end()), base::Bytes(b.begin() + 20, b.end()));
    // The headers differ in the sequence number, 1 and then 2, and so in the check value that
    // covers it.
    EXPECT_NE(base::Bytes(a.begin(), a.begin() + 20), base::Bytes(b.begin(), b.begin() + 20));
    EXPECT_EQ(ChatProtobufDecoder::ReadInt(a, 0), 20);
    EXPECT_EQ(ChatProtobufDecoder::ReadShort(a, 10), 0);
}

TEST(ChatPacket, FieldHelpersRefuseOffsetsOutsideTheBuffer) {
    base::Bytes buffer(8);
    ChatProtobufDecoder::WriteLong(buffer, 0, -2);
    EXPECT_EQ(ChatProtobufDecoder::ReadLong(buffer, 0), -2);
    EXPECT_THROW(ChatProtobufDecoder::ReadInt(buffer, 5), base::ArgumentError);
    EXPECT_THROW(ChatProtobufDecoder::WriteShort(buffer, 7, 1), base::ArgumentError);
    // SIZE_MAX + 4 wraps to 3, so a bounds check that adds first would let this offset through.
    EXPECT_THROW(ChatProtobufDecoder::ReadInt(buffer, SIZE_MAX), base::ArgumentError);
}
