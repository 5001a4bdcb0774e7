/*
 * RC4 written out by hand: the constructor checks the key and schedules mBox from it, and Execute
 * then XORs input with the keystream while it goes on shuffling mBox. Because that state carries
 * over, a second object with the same key undoes the output only if its calls follow in the same
 * order with the same sizes.
 */
#include "host/net/chat/jm_rc4.h"

#include "base/error.h"
#include "host/net/chat/chat_protobuf_decoder.h"

#include <fmt/core.h>

#include <algorithm>

namespace host {

JMRC4::JMRC4() : JMRC4(ChatProtobufDecoder::SocketKey()) {}

JMRC4::JMRC4(std::string key) : mKey(std::move(key)) {
    if (mKey.empty()) throw base::ArgumentError("JMRC4: the key is empty");
    if (std::any_of(mKey.begin(), mKey.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        throw base::ArgumentError("JMRC4: the key is not ASCII");
    InitializeBox();
}

// Needs a non-empty mKey for the modulo. Calling it again rewinds the object to its state after
// construction.
void JMRC4::InitializeBox() {
    for (int i = 0; i < 256; ++i) mBox[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        // The key repeats to cover 256 steps and j wraps modulo 256. With a key starting with 'A'
        // (65), the first step gives j = 65 and swaps entries 0 and 65.
        j = static_cast<std::uint8_t>(j + mBox[i] + static_cast<std::uint8_t>(mKey[i % mKey.size()]));
        Swap(mBox[i], mBox[j]);
    }
}

base::Bytes JMRC4::Execute(base::ByteView buffer, std::int32_t size) {
    if (size < 0 || static_cast<std::size_t>(size) > buffer.size())
        throw base::ArgumentError(
            fmt::format("JMRC4: size {} for a buffer of {} bytes", size, buffer.size()));
    base::Bytes out(static_cast<std::size_t>(size));
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + mBox[i]);
        Swap(mBox[i], mBox[j]);
        // The index is taken after the swap and wraps as a byte: entries 200 and 100 add up to 300
        // and select mBox[44].
        out[k] = buffer[k] ^ mBox[static_cast<std::uint8_t>(mBox[i] + mBox[j])];
    }
    return out;
}

void JMRC4::Swap(std::uint8_t& a, std::uint8_t& b) {
    std::swap(a, b);
}

void JMRC4::ArrayCopy(base::ByteView source, std::span<std::uint8_t> destination, std::size_t sourceOffset,
                      std::size_t destinationOffset, std::size_t count) {
    ChatProtobufDecoder::ArrayCopy(source, destination, sourceOffset, destinationOffset, count);
}

}  // namespace host
