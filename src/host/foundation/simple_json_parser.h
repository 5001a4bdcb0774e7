#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

/// Pulls one field out of raw JSON text without parsing the document, tolerating text that a
/// parser would refuse. Not for the scripts.
class SimpleJsonParser {
public:
    /// The value behind the first "fieldName": (letter case ignored). A quoted value ends at the next
    /// double quote (escapes are not honoured); any other ends before a comma, closing brace or
    /// space and is trimmed. Not found, unterminated or empty: the empty text. Throws FormatError
    /// when the text ends right behind the key.
    static std::string ExtractFieldFromJson(std::string_view json, std::string_view fieldName);

    /// The "eventType" field as a decimal integer, -1 without one. Throws FormatError for a value
    /// that is not a decimal integer.
    static std::int32_t ExtractEventTypeFromJson(std::string_view json);
};

}  // namespace host
