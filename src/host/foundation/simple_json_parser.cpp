/*
 * Finds a field by plain text search, so the first match counts at whatever nesting depth it
 * stands, and reads the event type on top of that.
 */
#include "host/foundation/simple_json_parser.h"

#include "base/error.h"
#include "base/text.h"
#include "host/foundation/invariant_number.h"

#include <fmt/core.h>

#include <cctype>

namespace host {

static bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string SimpleJsonParser::ExtractFieldFromJson(std::string_view json, std::string_view fieldName) {
    // The colon is part of the pattern, so a key with a space before its colon is not found.
    const auto pattern = base::ToLowerAscii(fmt::format("\"{}\":", fieldName));
    const auto lowered = base::ToLowerAscii(json);  // ASCII lowering keeps every offset
    const auto found = lowered.find(pattern);
    if (found == std::string::npos) return {};
    auto at = found + pattern.size();
    while (at < json.size() && IsSpace(json[at])) ++at;
    if (at >= json.size())
        throw base::FormatError(fmt::format("the text ends behind the key \"{}\"", fieldName));
    if (json[at] == '"') {
        const auto close = json.find('"', at + 1);
        if (close == std::string_view::npos) return {};
        // Cut from the original text, not the lowered copy, so the value keeps its letter case.
        return std::string(json.substr(at + 1, close - at - 1));
    }
    const auto end = json.find_first_of(",} ", at);
    if (end == std::string_view::npos) return {};
    // The search does not stop at tabs or line breaks, so trimming removes those before a closing
    // brace.
    return std::string(base::TrimWhiteSpace(json.substr(at, end - at)));
}

std::int32_t SimpleJsonParser::ExtractEventTypeFromJson(std::string_view json) {
    const auto text = ExtractFieldFromJson(json, "eventType");
    if (text.empty()) return -1;
    // A quoted "7" reads as 7 just like a bare one, while a bare null arrives as text and throws.
    const auto value = ParseInvariant<std::int32_t>(text);
    if (!value) throw base::FormatError(fmt::format("eventType {} is not a decimal integer", text));
    return *value;
}

}  // namespace host
