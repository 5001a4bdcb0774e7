#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace base {

using Json = nlohmann::json;

/// Deeper documents are refused: copying or printing them would exhaust the stack.
inline constexpr int MaxJsonDepth = 512;

/// Parses JSON text. Throws FormatError naming `source` for bad syntax or too deep a nesting.
Json ParseJson(std::string_view text, std::string_view source);

/// Compact JSON text. Invalid UTF-8 inside strings is replaced, never thrown about.
std::string DumpJson(const Json& value);

}  // namespace base
