#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Code points of UTF-8 text for drawing. Text comes from scripts, tables and the network, so
/// bad bytes are expected: each ill-formed sequence becomes one U+FFFD, as browsers show it.
struct DecodedText {
    std::u32string codePoints;
    bool replacedInvalid = false;
};

DecodedText DecodeUtf8ForDisplay(std::string_view text);

}  // namespace engine
