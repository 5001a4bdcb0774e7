#pragma once

namespace sdk {

/// The platform's share sheet.
/// Its stand-in behaves as the device file's "services" member says for "share".
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
};

}  // namespace sdk
