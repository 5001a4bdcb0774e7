#pragma once

#include "host/assets/asset_info.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// The local manifest as an XML document, for the edits that change single File elements and
/// leave the rest as it stands. Attribute texts are read only where asked for, so an element that
/// the whole-manifest reader would refuse (a bad size, a name listed twice) does not stop an edit
/// of its neighbours.
class ManifestDocument {
public:
    /// Throws FormatError naming `source` for text that is not XML.
    ManifestDocument(std::string_view text, std::string_view source);
    ManifestDocument(ManifestDocument&&) noexcept;
    ManifestDocument& operator=(ManifestDocument&&) noexcept;
    ~ManifestDocument();

    /// The File elements under Files, in document order.
    std::size_t Count() const;
    /// An attribute's text of the element at `index`; empty when absent.
    std::string Attribute(std::size_t index, const char* attribute) const;
    std::string Name(std::size_t index) const { return Attribute(index, "Name"); }
    /// The IsDLC flag read leniently: anything but a truth value counts as false.
    bool IsDlc(std::size_t index) const;
    /// The index of the first element with exactly that name.
    std::optional<std::size_t> Find(std::string_view name) const;

    /// Sets the four value attributes of the element at `index`, adding any that are missing.
    void Set(std::size_t index, const std::string& fileSize, const std::string& crc32, const std::string& md5,
             const std::string& isDlc);
    void Set(std::size_t index, const AssetInfo& entry);
    /// Appends an element with the five attributes in the manifest's order.
    void Append(const std::string& name, const std::string& fileSize, const std::string& crc32,
                const std::string& md5, const std::string& isDlc);
    void Append(const AssetInfo& entry);
    void Remove(std::size_t index);

    /// The document as UTF-8 text.
    std::string Text() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace host
