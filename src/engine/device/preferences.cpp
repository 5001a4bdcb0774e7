/*
 * Loads the preferences into a map on construction, serves reads and changes from that map, and
 * writes it back whole on a save. The `changed` flag ties these together: edits raise it, a
 * completed write clears it, and `SaveIfChanged` does nothing while it is down. Changes not yet
 * saved exist in memory only.
 */
#include "engine/device/preferences.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"

#include <fmt/core.h>
#include <chrono>

namespace engine {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path file) : file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    std::error_code error;
    // No file yet, as on a first run, means an empty map and nothing to save.
    if (!fs::exists(file, error)) return;
    preferences_file::Decoded decoded;
    try {
        decoded = preferences_file::Decode(base::ReadFileText(file), file.string());
    } catch (const base::Error& e) {
        // A failed read counts as damage too, with no entries kept.
        decoded.damage = e.what();
    }
    for (const auto& line : decoded.dropped) base::log::Error("preferences: {}", line);
    entries = std::move(decoded.entries);
    if (decoded.damage.empty()) return;
    // Keep the damaged file for whoever wants to look at it; the next save must not replace it.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A name of its own: an earlier damaged file set aside in the same second stays as it is.
    auto aside = file;
    // With a stamp of 1000, preferences.json becomes preferences.json.damaged-1000, or
    // preferences.json.damaged-1000-2 if that name is taken.
    aside += fmt::format(".damaged-{}", stamp);
    for (int count = 2; fs::exists(aside, error); ++count) {
        aside = file;
        aside += fmt::format(".damaged-{}-{}", stamp, count);
    }
    // The error code form does not throw for a failed rename, and it resets `error`, so the test
    // below speaks of the rename alone.
    fs::rename(file, aside, error);
    // The kept entries now live in memory only: the next save must write them.
    changed = !entries.empty();
    if (error) {
        base::log::Error(
            "preferences could not be read to the end nor set aside as {} ({}), keeping the {} "
            "entries before the damage: {}",
            aside.string(), error.message(), entries.size(), decoded.damage);
        return;
    }
    base::log::Error(
        "preferences could not be read to the end and were set aside as {}, keeping the {} "
        "entries before the damage: {}",
        aside.string(), entries.size(), decoded.damage);
}

void Preferences::Set(const std::string& key, Entry value) {
    entries[key] = std::move(value);
    changed = true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (entries.erase(key) > 0) changed = true;
}

void Preferences::DeleteAll() {
    if (!entries.empty()) changed = true;
    entries.clear();
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return fallback;
    // Kinds are not converted: a key set to the float 5 gives the fallback here.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return fallback;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return fallback;
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

void Preferences::Save() {
    fs::create_directories(file.parent_path());
    base::WriteFileAtomically(file, preferences_file::Encode(entries));
    // Reached only when the write did not throw, so after a failure the flag stays up and the next
    // `SaveIfChanged` tries again.
    changed = false;
}

void Preferences::SaveIfChanged() {
    if (!changed) return;
    try {
        Save();
    } catch (const std::exception& e) {
        base::log::Error("preferences were not saved: {}", e.what());
    }
}

}  // namespace engine
