// Decoding the chat stream against its floor: bare RC4 (the key schedule made once and copied
// per packet, as the keystream restarts for each) and CRC-32 over the same 4 KiB payloads into a
// reused buffer. What the decoder adds is the framing, the hold of a packet cut between reads,
// a buffer per delivered message and the delivery call. The stream comes in reads of 4 KiB, as
// the socket reads it, so nearly every packet is cut between two reads.
//
// "cost a packet" times a packet of reads that each hold 256 packets against a packet of reads
// that each hold one: parsing a read must stay linear in the packets it holds.
#include "bench_case.h"
#include "host/net/chat/chat_protobuf_decoder.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Key = "mupa417026";
constexpr std::size_t PayloadSize = 4096;
constexpr std::size_t PacketSize = PayloadSize + 20;
constexpr std::size_t Packets = 256;
constexpr std::size_t ReadSize = 4096;

struct ChatStream {
    std::vector<base::Bytes> payloads;
    base::Bytes stream;
    std::int64_t delivered = 0;
    host::ChatProtobufDecoder decoder{std::make_shared<host::ChatSequence>(),
                                      [this](std::int32_t, std::int32_t, const base::Bytes& plain) {
                                          delivered += static_cast<std::int64_t>(plain.size());
                                      },
                                      Key};

    ChatStream() {
        host::ChatProtobufDecoder sender(std::make_shared<host::ChatSequence>(), nullptr, Key);
        std::uint32_t seed = 7;
        for (std::size_t i = 0; i < Packets; ++i) {
            base::Bytes payload(PayloadSize);
            for (auto& byte : payload)
                byte = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
            auto packet = sender.Enocde(payload, 3);
            stream.insert(stream.end(), packet.begin(), packet.end());
            payloads.push_back(std::move(packet));  // the enciphered payloads, as the floor sees them
        }
    }

    // The first `count` packets of the stream in reads of `readSize` bytes.
    void Decode(std::size_t count, std::size_t readSize) {
        const auto end = count * PacketSize;
        for (std::size_t offset = 0; offset < end; offset += readSize) {
            const auto size = std::min(readSize, end - offset);
            decoder.Decode(base::ByteView(stream).subspan(offset), static_cast<std::int32_t>(size), 1);
        }
    }

    void DecodePackets(std::int64_t iterations, std::size_t readSize) {
        for (; iterations >= static_cast<std::int64_t>(Packets); iterations -= Packets)
            Decode(Packets, readSize);
        Decode(static_cast<std::size_t>(iterations), readSize);
    }
};

struct Floor {
    RC4_KEY schedule;
    base::Bytes plain = base::Bytes(PayloadSize);

    Floor() {
        RC4_set_key(&schedule, static_cast<int>(Key.size()),
                    reinterpret_cast<const unsigned char*>(Key.data()));
    }

    std::uint32_t Run(const base::Bytes& packet) {
        RC4_KEY running = schedule;
        RC4(&running, PayloadSize, packet.data() + 20, plain.data());
        const auto check = crc32(crc32(0L, packet.data(), 10), plain.data(), static_cast<uInt>(PayloadSize));
        return static_cast<std::uint32_t>(check);
    }
};

double SecondsPerPacket(ChatStream& chat, std::size_t readSize) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < 8; ++round) chat.Decode(Packets, readSize);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / (8 * Packets));
    }
    return best;
}

const bool registered = bench::Register([] {
    auto chat = std::make_shared<ChatStream>();
    auto floor = std::make_shared<Floor>();
    return std::vector<bench::Case>{
        {"chat: decode 4 KiB packets", 1.25,
         [chat](std::int64_t iterations) {
             chat->DecodePackets(iterations, ReadSize);
             bench::Sink(chat->delivered);
         },
         [chat, floor](std::int64_t iterations) {
             std::int64_t sum = 0;
             for (std::int64_t i = 0; i < iterations; ++i)
                 sum += floor->Run(chat->payloads[static_cast<std::size_t>(i) % Packets]);
             bench::Sink(sum);
         }},
        {.name = "chat: cost a packet, 256 vs 1 packets a read",
         .limit = 1.25,
         .measure =
             [chat] {
                 const double one = SecondsPerPacket(*chat, PacketSize);
                 const double many = SecondsPerPacket(*chat, PacketSize * Packets);
                 return bench::Figures{many * 1e6, one * 1e6};
             },
         .unit = "us/packet"},
    };
});

}  // namespace
