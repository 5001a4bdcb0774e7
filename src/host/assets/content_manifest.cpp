#include "host/assets/content_manifest.h"

#include "base/error.h"
#include "engine/content/content_manifest.h"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace host {

AssetInfoMap::AssetInfoMap(std::vector<AssetInfo> list) : entries(std::move(list)) {
    // The update reads the local manifest once a file, so this must not grow faster than the list.
    std::unordered_set<std::string_view> names;
    names.reserve(entries.size());
    for (const auto& entry : entries)
        if (!names.insert(entry.Name).second)
            throw base::FormatError(fmt::format("{} is listed twice", entry.Name));
}

const AssetInfo* AssetInfoMap::Find(std::string_view name) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Name == name; });
    return found == entries.end() ? nullptr : &*found;
}

std::string AssetInfoMap::ToString() const {
    std::string text;
    for (const auto& e : entries)
        text += fmt::format("[{}, {}, {}, {}, {}]", e.Name, e.FileSize, e.CRC32, e.MD5,
                            e.IsDLC ? "True" : "False");
    return text;
}

bool IsSafeContentName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name == ManifestFileName) return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // The mark that unfinished writes carry; a start deletes such files as leftovers.
    return name.find(".partial-") == std::string_view::npos;
}

AssetInfoMap ParseContentManifest(std::string_view text, std::string_view source) {
    // One reader of the format, shared with the packer; the host adds its rules for names.
    const auto read = engine::ReadContentManifest(text, source);
    std::vector<AssetInfo> entries;
    entries.reserve(read.size());
    for (const auto& entry : read) {
        if (!IsSafeContentName(entry.name))
            throw base::FormatError(fmt::format("{}: \"{}\" cannot name a content file", source, entry.name));
        entries.push_back({entry.name, entry.fileSize, entry.crc32, entry.md5, entry.isDlc});
    }
    return AssetInfoMap(std::move(entries));
}

std::string WriteContentManifest(const std::vector<AssetInfo>& entries) {
    std::vector<engine::ManifestEntry> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back({e.Name, e.FileSize, e.CRC32, e.MD5, e.IsDLC});
    return engine::WriteContentManifest(out);
}

}  // namespace host
