#pragma once

#include <functional>
#include <string>

namespace sdk {

/// The platform's share sheet.
/// Its stand-in behaves as the device file's "services" member says for "share".
class ShareSheet {
public:
    /// `result` is "Shared", "NotShared" or "Unknown"; `target` names the app the player chose
    /// ("" when none). May be called from a thread of the sheet's own.
    using Done = std::function<void(std::string result, std::string target)>;

    virtual ~ShareSheet() = default;

    /// Shows the sheet for a link, subject and text and at most one file (each may be empty).
    virtual void Share(const std::string& url, const std::string& title, const std::string& text,
                       const std::string& filePath, Done done) = 0;
};

}  // namespace sdk
