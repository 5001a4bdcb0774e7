#pragma once

#include "base/bytes.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace host::big_endian {

/// The value's bytes, most significant first.
template <class T>
std::array<std::uint8_t, sizeof(T)> Bytes(T value) {
    using U = std::make_unsigned_t<T>;
    auto bits = static_cast<U>(value);
    std::array<std::uint8_t, sizeof(T)> out{};
    for (auto i = sizeof(T); i-- > 0; bits = static_cast<U>(bits >> 8))
        out[i] = static_cast<std::uint8_t>(bits);
    return out;
}

/// The value that `bytes` (exactly sizeof(T) of them) spell, most significant first.
template <class T>
T Value(base::ByteView bytes) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (const auto byte : bytes) bits = static_cast<U>((bits << 8) | byte);
    return static_cast<T>(bits);
}

}  // namespace host::big_endian
