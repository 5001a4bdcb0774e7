// The chat stream: the same bytes in one read and cut into reads of the size that the first input
// byte gives must deliver the same packets and fail alike.
#include "fuzz_input.h"
#include "host/net/chat/chat_protobuf_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using Delivery = std::tuple<std::int32_t, std::int32_t, base::Bytes>;

struct Outcome {
    std::vector<Delivery> delivered;
    bool refused = false;
};

Outcome Receive(base::ByteView stream, std::size_t readSize) {
    Outcome outcome;
    host::ChatProtobufDecoder decoder(
        std::make_shared<host::ChatSequence>(),
        [&](std::int32_t id, std::int32_t type, base::Bytes payload) {
            outcome.delivered.emplace_back(id, type, std::move(payload));
        },
        "mupa417026");
    try {
        for (std::size_t at = 0; at < stream.size(); at += readSize) {
            const auto read = stream.subspan(at, std::min(readSize, stream.size() - at));
            decoder.Decode(read, static_cast<std::int32_t>(read.size()), 7);
        }
    } catch (const base::FormatError&) {
        outcome.refused = true;
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto stream = fuzz::Bytes(data + 1, size - 1);
    const auto whole = Receive(stream, std::max<std::size_t>(stream.size(), 1));
    const auto cut = Receive(stream, static_cast<std::size_t>(data[0] % 32) + 1);
    if (whole.delivered != cut.delivered || whole.refused != cut.refused) std::abort();
    return 0;
}
