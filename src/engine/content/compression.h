#pragma once

#include "base/bytes.h"

#include <cstddef>
#include <string_view>

// zlib behind two calls, so that no other file of the engine sees it.
namespace engine::compression {

/// The bytes as a zlib stream at the best compression; the same input gives the same output.
base::Bytes Deflate(base::ByteView plain);

/// Decodes a zlib stream that must give exactly `plainSize` bytes: output is never allowed to grow
/// past that. Throws FormatError starting with `what` for a damaged stream, one that ends early, one
/// that inflates to more, or bytes left over after its end.
base::Bytes Inflate(base::ByteView stored, std::size_t plainSize, std::string_view what);

}  // namespace engine::compression
