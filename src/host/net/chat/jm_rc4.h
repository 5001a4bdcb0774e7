#pragma once

#include "base/bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace host {

/// An RC4 object with a permutation of its own. Every Execute starts both counters at 0 but keeps
/// the permutation the earlier calls left, so the same input gives a different output each time.
/// Not shared between threads.
class JMRC4 {
public:
    /// Keyed with the deployment's socket key. Throws ArgumentError when none is set.
    JMRC4();
    /// Throws ArgumentError for an empty key or one that is not ASCII.
    explicit JMRC4(std::string key);

    /// The key schedule over mBox with mKey's bytes, from the identity permutation.
    void InitializeBox();
    /// The first `size` bytes of buffer XOR the keystream, in a new array. Throws ArgumentError
    /// for a size beyond the buffer or below 0.
    base::Bytes Execute(base::ByteView buffer, std::int32_t size);

    static void Swap(std::uint8_t& a, std::uint8_t& b);
    /// Throws ArgumentError for a range outside either buffer.
    static void ArrayCopy(base::ByteView source, std::span<std::uint8_t> destination,
                          std::size_t sourceOffset, std::size_t destinationOffset, std::size_t count);

    std::array<std::uint8_t, 256> mBox{};
    std::string mKey;
};

}  // namespace host
