/*
 * Wraps the JSON library so that bad input surfaces as FormatError with the name of its source,
 * and provides the checks that strict readers share.
 */
#include "base/json.h"

#include "base/error.h"

#include <fmt/core.h>

#include <algorithm>

namespace base {

Json ParseJson(std::string_view text, std::string_view source) {
    // Runs during parsing, so deep input stops before a full tree exists. Returning true keeps the
    // element.
    const auto guard = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxJsonDepth) throw FormatError(fmt::format("nested deeper than {}", MaxJsonDepth));
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), guard);
    } catch (const FormatError& e) {
        // The guard does not know the source, so its error is rethrown with the name in front.
        throw FormatError(fmt::format("{}: {}", source, e.what()));
    } catch (const Json::exception& e) {
        throw FormatError(fmt::format("{}: {}", source, e.what()));
    }
}

std::string DumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void FailAt(std::string_view where, std::string_view what) {
    throw FormatError(fmt::format("{} {}", where, what));
}

void RequireKnownMembers(const Json& json, std::string_view where,
                         std::initializer_list<std::string_view> known) {
    if (!json.is_object()) FailAt(where, "must be an object");
    for (const auto& [key, value] : json.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            FailAt(where, fmt::format("has the unknown member \"{}\"", key));
}

}  // namespace base
