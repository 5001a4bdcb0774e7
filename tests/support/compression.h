#pragma once

#include <string>

namespace testing_support {

/// `text` compressed as a gzip stream (windowBits 31) or as the zlib-wrapped form that HTTP's
/// "deflate" names (windowBits 15), for test servers that send compressed bodies.
std::string Deflate(const std::string& text, int windowBits);

}  // namespace testing_support
