#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// One file of a content manifest (GameConfig.xml). A value: copies are independent, and two
/// entries are equal when all five fields are.
struct AssetInfo {
    std::string Name;  // relative to the content root; files lie flat in the persistent folder
    std::int32_t FileSize = 0;
    std::uint32_t CRC32 = 0;
    std::string MD5;  // 32 lower-case hex digits; the only value that decides whether a file is current
    bool IsDLC = false;

    friend auto operator<=>(const AssetInfo&,
                            const AssetInfo&) = default;  // NOLINT(modernize-use-nullptr): a false alarm
};

/// A manifest in memory: entries by name, in document order. Names are unique.
class AssetInfoMap {
public:
    AssetInfoMap() = default;
    /// Throws FormatError when a name is listed twice.
    explicit AssetInfoMap(std::vector<AssetInfo> entries);

    const std::vector<AssetInfo>& Entries() const { return entries; }
    std::size_t Count() const { return entries.size(); }
    const AssetInfo* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    /// One line per entry, for error messages.
    std::string ToString() const;

private:
    std::vector<AssetInfo> entries;
};

}  // namespace host
