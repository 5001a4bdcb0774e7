// Where the content update meets the system popups and the game-load funnel.
#include "host/assets/update_popups.h"

#include "base/log.h"
#include "host/core/ui_utils.h"
#include "host/foundation/data_utils.h"
#include "host/platform/vello_native_manager.h"

#include <fmt/core.h>

namespace host::update_popups {

void ShowPopupRestart(const std::string& title, const std::string& content) {
    base::log::Warning("Popup (restart) {}: {}", title, content);
    UIUtils::Instance().ShowPopupRestart(title, content);
}

void ShowPopup1(const std::string& title, const std::string& content) {
    base::log::Warning("Popup {}: {}", title, content);
    UIUtils::Instance().ShowPopup1(title, content);
}

void ShowErrorNet() {
    base::log::Warning("Popup ErrorNet (restart)");
    UIUtils::Instance().ShowPopup2([] { VelloNativeManager::RestartApp(); }, "ErrorNet");
}

void SendGameLoadLoading(int step, const DownloadRecord& record, bool success) {
    const auto info = DataUtils::GetLogInfo();
    if (!info) {
        base::log::Warning("game_load step {}: no LogInfo record, the report is dropped", step);
        return;
    }
    info->SendGameLoadLoading(step, record, success);
}

void SendClientDebugLogError(const std::string& key, const std::string& message) {
    LogInfo::SendClientDebugLogError(key, message);
}

std::string KilobyteText(std::int64_t bytes) {
    // %g drops trailing zeros; kilobytes of a byte count never need an exponent below 1e15.
    return fmt::format("{:.15g}", static_cast<double>(bytes) / 1000.0);
}

}  // namespace host::update_popups
