#pragma once

#include "host/platform/log_info.h"

#include <cstdint>
#include <functional>
#include <string>

namespace host::update_popups {

// Every system popup and remote report that asset delivery shows or sends goes through here.

/// The restart popup: title and text, its confirm restarts the app.
void ShowPopupRestart(const std::string& title, const std::string& content);
/// Popup 1 with no confirm action.
void ShowPopup1(const std::string& title, const std::string& content);
/// The "ErrorNet" retry popup whose confirm restarts the app.
void ShowErrorNet();

/// The game-load funnel's report of a download step (3: files queued, 4: files done).
using DownloadRecord = OVLog_RecInfo;
/// Reported through the current load's record; without one (no start-up ran) only a warning.
void SendGameLoadLoading(int step, const DownloadRecord& record, bool success);
/// The remote error log; also written to the console.
void SendClientDebugLogError(const std::string& key, const std::string& message);

/// Bytes as kilobytes in the funnel's form: plain decimal, at most 15 significant digits, no
/// trailing zeros (12345 gives "12.345", 2000 gives "2").
std::string KilobyteText(std::int64_t bytes);

}  // namespace host::update_popups
