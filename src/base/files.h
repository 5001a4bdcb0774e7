#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <string>

namespace base {

/// Reads a whole file. Throws IoError naming the path.
Bytes ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

/// Writes beside the destination, flushes, then renames over it, so that a reader (or a
/// start after a crash) sees either the old content or the new, never a part.
/// Throws IoError naming the path; the old content is then untouched.
void WriteFileAtomically(const std::filesystem::path& path, ByteView bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

/// The leftover of an interrupted atomic write, which a start may delete.
bool IsAtomicWriteLeftover(const std::filesystem::path& path);

}  // namespace base
