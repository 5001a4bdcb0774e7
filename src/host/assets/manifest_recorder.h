#pragma once

#include "host/assets/asset_info.h"

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

/// The content update's record of the files it has checked and moved into place. It keeps the
/// local manifest in memory and writes it at most every quarter second, and at once when asked:
/// rewriting the manifest after every file would make an update of N files cost N² in parsing
/// and writing. A kill loses at most the records of the last quarter second; those files are
/// fetched again by the next start, which is safe, as every file on disk is whole and checked.
class ManifestRecorder {
public:
    static constexpr std::chrono::milliseconds WriteInterval{250};

    /// Reads the manifest at `path` on the first record; a missing file starts an empty one.
    explicit ManifestRecorder(std::string path);

    /// Sets or adds the entry of that name. Throws what Flush throws when it is time to write.
    void Record(const AssetInfo& entry);
    /// Flush once the interval since the last write has passed; the update calls it every frame,
    /// so a stalled download does not hold records back.
    void FlushIfDue();
    /// Writes what is not yet on disk, atomically. Throws IoError (a full disk) or FormatError
    /// (the manifest on disk became unreadable).
    void Flush();
    bool Pending() const { return dirty; }

private:
    void Load();

    std::string path;
    bool loaded = false, dirty = false;
    std::vector<AssetInfo> entries;
    std::unordered_map<std::string, std::size_t> index;
    std::chrono::steady_clock::time_point lastWrite{};
};

}  // namespace host
