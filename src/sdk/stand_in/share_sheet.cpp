#include "sdk/stand_in/share_sheet.h"

#include <filesystem>
#include <system_error>

namespace sdk {

void ShareSheetStandIn::Share(const std::string& url, const std::string& title, const std::string& text,
                              const std::string& filePath, Done done) {
    std::error_code error;
    const bool fileMissing = !filePath.empty() && !std::filesystem::is_regular_file(filePath, error);
    context.Record(
        "share", "share",
        {{"url", url}, {"title", title}, {"text", text}, {"file", filePath}, {"fileMissing", fileMissing}});
    if (!done) return;
    const auto dismissed = [done] { done("NotShared", ""); };
    if (fileMissing) {
        context.Respond("share", dismissed, dismissed);
        return;
    }
    context.Respond(
        "share", [done] { done("Shared", "notes"); }, dismissed);
}

}  // namespace sdk
