#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Percent-encodes every byte except ASCII letters, digits, "-._~" and the bytes in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

/// The URL to fetch for what a caller passed: a plain absolute path ("/data/a b#1.bin") becomes a
/// file:// URL with the path percent-encoded, so that spaces, '#', '%', '?' and non-ASCII names
/// reach the file system intact. Anything else is taken as a URL already and passes unchanged.
std::string ToRequestUrl(std::string_view urlOrPath);

/// Whether the text parses as an absolute URL with a scheme and, for http and https, a host.
bool IsAbsoluteUrl(std::string_view text);

}  // namespace engine
