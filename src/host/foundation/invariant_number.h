#pragma once

#include "base/text.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace host {

/// Numbers in the invariant format, whatever the device's language: white space around, one
/// leading sign, decimal digits; floats also take a point, an exponent, thousands commas before
/// the point, and the words for infinity and not-a-number. Anything else, or a value out of
/// range, is nothing.
template <class T>
std::optional<T> ParseInvariant(std::string_view text) {
    text = base::TrimWhiteSpace(text);
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.starts_with('-'))) return std::nullopt;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        std::string plain;
        const auto point = text.find_first_of(".eE");
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ',' || (point != std::string_view::npos && i > point)) plain.push_back(text[i]);
        if (plain.empty() || plain == "-") return std::nullopt;
        result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    }
    return value;
}

}  // namespace host
