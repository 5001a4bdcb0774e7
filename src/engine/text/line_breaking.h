#pragma once

namespace engine {

/// Characters set without spaces between words (Chinese, Japanese, Korean, and their full-width
/// punctuation): a line may break before or after any of them.
bool IsCjk(char32_t c);

bool IsBreakingSpace(char32_t c);

/// Whether a wrapped line may end after `previous` and the next begin with `next`. Latin text
/// breaks after spaces; CJK text between any two characters, except that no line begins with
/// closing punctuation ("，", "。", ")") nor ends with opening punctuation ("（", "“").
bool CanBreakBetween(char32_t previous, char32_t next);

}  // namespace engine
