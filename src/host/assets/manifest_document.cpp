#include "host/assets/manifest_document.h"

#include "base/error.h"
#include "base/text.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <sstream>
#include <vector>

namespace host {

struct ManifestDocument::Impl {
    pugi::xml_document document;
    std::vector<pugi::xml_node> files;
};

namespace {

std::string FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

ManifestDocument::ManifestDocument(std::string_view text, std::string_view source)
    : impl(std::make_unique<Impl>()) {
    const auto parsed =
        impl->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw base::FormatError(
            fmt::format("{}: not XML ({} at byte {})", source, parsed.description(), parsed.offset));
    for (const auto& selected : impl->document.select_nodes("/Files/File"))
        impl->files.push_back(selected.node());
}

ManifestDocument::ManifestDocument(ManifestDocument&&) noexcept = default;
ManifestDocument& ManifestDocument::operator=(ManifestDocument&&) noexcept = default;
ManifestDocument::~ManifestDocument() = default;

std::size_t ManifestDocument::Count() const {
    return impl->files.size();
}

std::string ManifestDocument::Attribute(std::size_t index, const char* attribute) const {
    return impl->files.at(index).attribute(attribute).value();
}

bool ManifestDocument::IsDlc(std::size_t index) const {
    return base::EqualsIgnoreCaseAscii(base::TrimWhiteSpace(Attribute(index, "IsDLC")), "true");
}

std::optional<std::size_t> ManifestDocument::Find(std::string_view name) const {
    for (std::size_t i = 0; i < impl->files.size(); ++i)
        if (impl->files[i].attribute("Name").value() == name) return i;
    return std::nullopt;
}

void ManifestDocument::Set(std::size_t index, const std::string& fileSize, const std::string& crc32,
                           const std::string& md5, const std::string& isDlc) {
    auto file = impl->files.at(index);
    const auto set = [&](const char* attribute, const std::string& value) {
        auto found = file.attribute(attribute);
        if (!found) found = file.append_attribute(attribute);
        found.set_value(value.c_str());
    };
    set("FileSize", fileSize);
    set("CRC32", crc32);
    set("MD5", md5);
    set("IsDLC", isDlc);
}

void ManifestDocument::Set(std::size_t index, const AssetInfo& entry) {
    Set(index, std::to_string(entry.FileSize), std::to_string(entry.CRC32), entry.MD5, FlagText(entry.IsDLC));
}

void ManifestDocument::Append(const std::string& name, const std::string& fileSize, const std::string& crc32,
                              const std::string& md5, const std::string& isDlc) {
    auto root = impl->document.document_element();
    if (!root) root = impl->document.append_child("Files");
    auto file = root.append_child("File");
    file.append_attribute("Name") = name.c_str();
    file.append_attribute("FileSize") = fileSize.c_str();
    file.append_attribute("CRC32") = crc32.c_str();
    file.append_attribute("MD5") = md5.c_str();
    file.append_attribute("IsDLC") = isDlc.c_str();
    impl->files.push_back(file);
}

void ManifestDocument::Append(const AssetInfo& entry) {
    Append(entry.Name, std::to_string(entry.FileSize), std::to_string(entry.CRC32), entry.MD5,
           FlagText(entry.IsDLC));
}

void ManifestDocument::Remove(std::size_t index) {
    auto file = impl->files.at(index);
    file.parent().remove_child(file);
    impl->files.erase(impl->files.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string ManifestDocument::Text() const {
    std::ostringstream out;
    impl->document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace host
