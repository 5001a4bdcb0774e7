/*
 * Holds the manifest as a vector in file order with a map from name to position, so replacing an
 * entry keeps its place. Record loads on first use, updates both, then lets FlushIfDue decide
 * whether the whole list is written.
 */
#include "host/assets/manifest_recorder.h"

#include "base/files.h"
#include "host/assets/content_manifest.h"

#include <filesystem>

namespace host {

ManifestRecorder::ManifestRecorder(std::string path) : path(std::move(path)) {}

void ManifestRecorder::Load() {
    loaded = true;
    if (!std::filesystem::exists(path)) return;
    entries = ParseContentManifest(base::ReadFileText(path), path).Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].Name, i);
}

void ManifestRecorder::Record(const AssetInfo& entry) {
    if (!loaded) Load();
    if (const auto found = index.find(entry.Name); found != index.end()) {
        entries[found->second] = entry;
    } else {
        index.emplace(entry.Name, entries.size());
        entries.push_back(entry);
    }
    dirty = true;
    FlushIfDue();
}

void ManifestRecorder::FlushIfDue() {
    if (dirty && std::chrono::steady_clock::now() - lastWrite >= WriteInterval) Flush();
}

void ManifestRecorder::Flush() {
    if (!dirty) return;
    base::WriteFileAtomically(path, WriteContentManifest(entries));
    // Reached only when the write did not throw; after a failure the records stay pending and the
    // next FlushIfDue tries again.
    dirty = false;
    lastWrite = std::chrono::steady_clock::now();
}

}  // namespace host
