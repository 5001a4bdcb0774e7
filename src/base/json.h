#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace base {

using Json = nlohmann::json;

/// Deeper documents are refused: copying or printing them would exhaust the stack.
inline constexpr int MaxJsonDepth = 512;

/// Parses JSON text. Throws FormatError naming `source` for bad syntax or too deep a nesting.
Json ParseJson(std::string_view text, std::string_view source);

/// Throws FormatError "<where> <what>", as the strict readers of hand-written files report.
[[noreturn]] void FailAt(std::string_view where, std::string_view what);
/// Throws FormatError unless `json` is an object whose members are all among `known`: in a
/// hand-written file a misspelt member would otherwise be silently ignored.
void RequireKnownMembers(const Json& json, std::string_view where,
                         std::initializer_list<std::string_view> known);

/// Compact JSON text. Invalid UTF-8 inside strings is replaced, never thrown about.
std::string DumpJson(const Json& value);

}  // namespace base
