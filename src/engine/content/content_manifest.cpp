#include "engine/content/content_manifest.h"

#include "base/digest.h"
#include "base/error.h"
#include "base/text.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <charconv>
#include <limits>
#include <set>
#include <sstream>

namespace engine {

ManifestEntry DescribeFile(std::string name, base::ByteView bytes, bool isDlc) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw base::ArgumentError(fmt::format("{} is too large for a content manifest", name));
    }
    return {std::move(name), static_cast<std::int32_t>(bytes.size()), base::Crc32(bytes), base::Md5Hex(bytes),
            isDlc};
}

std::string WriteContentManifest(const std::vector<ManifestEntry>& entries) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto files = document.append_child("Files");
    for (const auto& entry : entries) {
        auto file = files.append_child("File");
        file.append_attribute("Name") = entry.name.c_str();
        file.append_attribute("FileSize") = std::to_string(entry.fileSize).c_str();
        file.append_attribute("CRC32") = std::to_string(entry.crc32).c_str();
        file.append_attribute("MD5") = entry.md5.c_str();
        file.append_attribute("IsDLC") = entry.isDlc ? "True" : "False";
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

namespace {

template <class T>
T ParseNumber(std::string_view text, std::string_view what) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw base::FormatError(fmt::format("{} is not a number: \"{}\"", what, text));
    }
    return value;
}

bool ParseFlag(std::string_view text, std::string_view what) {
    const auto trimmed = base::TrimWhiteSpace(text);
    if (base::EqualsIgnoreCaseAscii(trimmed, "true")) return true;
    if (base::EqualsIgnoreCaseAscii(trimmed, "false")) return false;
    throw base::FormatError(fmt::format("{} is neither True nor False: \"{}\"", what, text));
}

}  // namespace

std::vector<ManifestEntry> ReadContentManifest(std::string_view text, std::string_view source) {
    pugi::xml_document document;
    const auto parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw base::FormatError(
            fmt::format("{}: not XML ({} at byte {})", source, parsed.description(), parsed.offset));
    std::vector<ManifestEntry> entries;
    std::set<std::string> names;
    try {
        for (const auto& selected : document.select_nodes("/Files/File")) {
            const auto file = selected.node();
            ManifestEntry entry;
            entry.name = file.attribute("Name").value();
            const auto what = [&](std::string_view attribute) {
                return fmt::format("{} of {}", attribute, entry.name);
            };
            entry.fileSize = ParseNumber<std::int32_t>(file.attribute("FileSize").value(), what("FileSize"));
            entry.crc32 = ParseNumber<std::uint32_t>(file.attribute("CRC32").value(), what("CRC32"));
            entry.md5 = file.attribute("MD5").value();
            entry.isDlc = ParseFlag(file.attribute("IsDLC").value(), what("IsDLC"));
            if (!names.insert(entry.name).second)
                throw base::FormatError(fmt::format("{} is listed twice", entry.name));
            entries.push_back(std::move(entry));
        }
    } catch (const base::FormatError& e) {
        throw base::FormatError(fmt::format("{}: {}", source, e.what()));
    }
    return entries;
}

}  // namespace engine
