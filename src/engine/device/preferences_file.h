#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One saved preference: a 32-bit integer, a 32-bit float or a text (any bytes).
using PreferenceEntry = std::variant<std::int32_t, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceEntry>;

/// The text of the preferences file: one JSON object with a member per entry. An entry that JSON
/// carries as it is stays a plain member, as every file has always held them: an integer, a finite
/// float (written with a fraction or an exponent, so that it reads back as a float) or a UTF-8
/// text, under a UTF-8 key. Anything else is written as an object, which no plain entry is:
///
///     {"hex": "ff00"}            a text that is not UTF-8, byte for byte
///     {"floatBits": "7fc00000"}  a float that is not finite, bit for bit
///     {"keyHex": "ff", ...}      the key, when it is not UTF-8; the member's own name is then only
///                                a readable label, and the value is one of "int", "float",
///                                "floatBits", "text" or "hex"
namespace preferences_file {

std::string Encode(const PreferenceEntries& entries);

struct Decoded {
    PreferenceEntries entries;
    /// One line per entry that could not be taken, naming its key; the others are in `entries`.
    std::vector<std::string> dropped;
    /// Why the text could not be read to its end; empty when it could. The entries complete
    /// before the damage are still in `entries`.
    std::string damage;
};

/// Reads what it can. `source` names the file in the lines it makes.
Decoded Decode(std::string_view text, std::string_view source);

}  // namespace preferences_file
}  // namespace engine
