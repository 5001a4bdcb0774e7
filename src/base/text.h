#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

/// Lower-cases ASCII letters only, as ordinal comparisons expect; other bytes pass unchanged.
std::string ToLowerAscii(std::string_view text);

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);

/// Replaces every occurrence of `from` (which must not be empty) by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::vector<std::string> Split(std::string_view text, char separator);

std::string_view TrimWhiteSpace(std::string_view text);

/// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace base
