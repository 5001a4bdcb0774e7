#pragma once

#include "sdk/service_context.h"
#include "sdk/share_sheet.h"

namespace sdk {

/// The share sheet on this machine: the player "shares" to a notes app when "share" answers, and
/// dismisses the sheet when it fails. A file that does not exist cannot be shared.
class ShareSheetStandIn final : public ShareSheet {
public:
    explicit ShareSheetStandIn(ServiceContext& context) : context(context) {}

    void Share(const std::string& url, const std::string& title, const std::string& text,
               const std::string& filePath, Done done) override;

private:
    ServiceContext& context;
};

}  // namespace sdk
