#include "engine/device/preferences.h"

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/record_json.h"

#include <fmt/core.h>
#include <chrono>

namespace engine {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path file) : file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    std::error_code error;
    if (!fs::exists(file, error)) return;
    try {
        const auto json = base::ParseJson(base::ReadFileText(file), file.string());
        if (!json.is_object()) throw base::FormatError(fmt::format("{}: not a JSON object", file.string()));
        std::map<std::string, Entry> loaded;
        for (const auto& [key, value] : json.items()) {
            if (value.is_number_integer()) {
                const auto number = value.get<long long>();
                if (number < INT32_MIN || number > INT32_MAX)
                    throw base::FormatError(fmt::format("{}: \"{}\" is out of range", file.string(), key));
                loaded[key] = static_cast<std::int32_t>(number);
            } else if (value.is_number_float()) {
                loaded[key] =
                    base::detail::FloatInRange<float>(value, fmt::format("{}: \"{}\"", file.string(), key));
            } else if (value.is_string()) {
                loaded[key] = value.get<std::string>();
            } else {
                throw base::FormatError(
                    fmt::format("{}: \"{}\" is neither a number nor a text", file.string(), key));
            }
        }
        entries = std::move(loaded);
    } catch (const base::Error& e) {
        // Keep the damaged file for whoever wants to look at it; the next save must not replace it.
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        auto aside = file;
        aside += fmt::format(".damaged-{}", stamp);
        fs::rename(file, aside, error);
        base::log::Error("preferences could not be read and were set aside as {}: {}", aside.string(),
                         e.what());
        entries.clear();
    }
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
    base::Json json = base::Json::object();
    for (const auto& [key, entry] : entries) {
        auto& slot = json[key];
        std::visit([&slot](const auto& value) { slot = value; }, entry);
    }
    fs::create_directories(file.parent_path());
    base::WriteFileAtomically(file, base::DumpJson(json));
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
