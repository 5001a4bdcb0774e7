/*
 * Checks the signed size against the buffer, then hands the leading bytes to the base library's
 * CRC-32; sizes below 1 never reach the unsigned conversion.
 */
#include "host/foundation/crc32.h"

#include "base/digest.h"
#include "base/error.h"

#include <fmt/core.h>

namespace host {

std::uint32_t CRC32::Compute(base::ByteView buffer, std::int32_t size) const {
    if (size < 1) return 0xFFFFFFFFu;
    const auto count = static_cast<std::size_t>(size);
    if (count > buffer.size())
        throw base::ArgumentError(
            fmt::format("CRC32: size {} is beyond the buffer's {} bytes", size, buffer.size()));
    return base::Crc32(buffer.first(count));
}

}  // namespace host
