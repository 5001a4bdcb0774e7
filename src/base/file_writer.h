#pragma once

#include "base/bytes.h"

#include <filesystem>

namespace base {

/// Writes one file from the start, piece by piece, for content too large to hold in memory. Every
/// file that must survive goes to disk through this writer or WriteFileAtomically (which uses it).
/// Each failure throws IoError naming the path and the step; the file is then left as it is.
class FileWriter {
public:
    /// Creates or truncates `path`, readable by this app only. Failures name `shownAs` when given:
    /// the place that a file written beside it is meant for.
    explicit FileWriter(std::filesystem::path path, std::filesystem::path shownAs = {});
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void Write(ByteView bytes);
    /// On disk before it returns: what was written survives a crash after this.
    void Flush();
    /// Closes and reports the failure that a close can still bring. The destructor closes too,
    /// silently: call this where the file must be known complete. Writing after it throws.
    void Close();

private:
    std::filesystem::path path;
    std::filesystem::path shownAs;
    int fd = -1;
};

/// Renames `from` over `to` and flushes the folder, so that the new name survives a crash.
/// Throws IoError naming `to`; `from` is then left where it was.
void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

/// The steps of the helpers above that a device's storage can refuse.
enum class FileStep { Write, Flush, Rename };

/// Asked before each write, flush and rename that the helpers above make; true makes that step
/// fail as a full disk would. For tests of what a refused step leaves behind. It may be asked on
/// any thread, so it must keep its own state thread-safe. nullptr (the default) asks nothing.
using FileFaultHook = bool (*)(FileStep step, const std::filesystem::path& path);
void SetFileFaultHook(FileFaultHook hook);

}  // namespace base
