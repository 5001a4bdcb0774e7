#pragma once

#include "host/foundation/shared_value.h"
#include "host/foundation/singleton.h"
#include "sdk/crash_reports.h"

namespace host {

/// The crash-report wrapper, made first of all services. Its construction configures the reporter
/// (app id by platform and build, debug mode, user id), has it catch unhandled exceptions, and
/// hands it every log line so that errors are reported. Lives for the process.
///
/// The app ids are the deployment's "crash" settings "iosAppId", "androidDebugAppId" and
/// "androidReleaseAppId".
class BuglySdk : public Singleton<BuglySdk> {
public:
    /// The reporter's severities of log lines: errors and above are reported.
    static constexpr int ErrorSeverity = 5;

    BuglySdk();
    ~BuglySdk() override;

    /// The device details attached to every report. Any thread.
    static sdk::CrashReportService::Extras MyLogCallbackExtrasHandler();

private:
    // Read once on the main thread; reports may come from any thread.
    static inline SharedValue<std::string> deviceUId;
    int logSink = -1;
};

}  // namespace host
