#pragma once

#include "engine/device/preferences_file.h"

#include <filesystem>
#include <string>

namespace engine {

/// The engine's persistent preferences: 32-bit integers, 32-bit floats and texts under text keys,
/// kept in one JSON file (preferences_file.h). Every key holds one entry of one kind; setting it
/// replaces the old one. Every value comes back from the file as it was set: a float bit for bit,
/// NaN and the infinities included, a text and a key byte for byte.
///
/// The file is written whole and atomically, so a kill during a write leaves the old or the new
/// content. An entry that cannot be read costs that entry alone, with an error line naming it. A
/// file that cannot be read to its end keeps the entries before the damage and is set aside,
/// never overwritten.
class Preferences {
public:
    using Entry = PreferenceEntry;

    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const { return entries.contains(key); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

    /// The entry's value when it is of that kind, else the fallback.
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    /// Writes every entry to disk now. Throws IoError when the write fails; the old file then stays.
    void Save();
    /// Writes when something changed since the last save; failures are logged.
    void SaveIfChanged();

private:
    void Set(const std::string& key, Entry value);
    void Load();
    std::filesystem::path file;
    PreferenceEntries entries;
    bool changed = false;
};

}  // namespace engine
