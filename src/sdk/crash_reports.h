#pragma once

#include <functional>
#include <map>
#include <string>

namespace sdk {

/// Crash reporting: configuration, user id, automatic reports, report extras.
/// Its stand-in behaves as the device file's "services" member says for "crash".
class CrashReportService {
public:
    using Extras = std::map<std::string, std::string>;

    virtual ~CrashReportService() = default;

    /// Log messages of `severity` (0 to 6) and above are reported without being asked.
    virtual void ReportLogsFrom(int severity) = 0;
    virtual void Configure(int type, int logLevel) = 0;
    virtual void Init(const std::string& appId) = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void CatchUnhandledExceptions() = 0;
    /// Asked for the extras of each report, from whatever thread reports; empty removes it.
    virtual void SetExtrasSource(std::function<Extras()> source) = 0;
    /// Hands one log line of `severity` to the reporter, which reports it when the severity is
    /// at or above ReportLogsFrom's. Any thread.
    virtual void Log(int severity, const std::string& message) = 0;
};

}  // namespace sdk
