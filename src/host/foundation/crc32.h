#pragma once

#include "base/bytes.h"

#include <cstdint>

namespace host {

/// The published CRC-32 (zip, PNG) over the leading bytes of a buffer, as the chat packets carry
/// it. Keeps no state; any thread.
class CRC32 {
public:
    /// The CRC-32 of buffer[0 .. size-1]. A size below 1 gives 0xFFFFFFFF (not the 0 of empty
    /// input: packets rely on it). Throws ArgumentError for a size beyond the buffer.
    std::uint32_t Compute(base::ByteView buffer, std::int32_t size) const;
};

}  // namespace host
