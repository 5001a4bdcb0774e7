#pragma once

#include "sdk/crash_reports.h"
#include "sdk/service_context.h"

#include <mutex>

namespace sdk {

/// Crash reporting on this machine: records its configuration, and records a report (with the
/// extras of the source) for each log line at or above the reporting severity, once initialised.
class CrashReportStandIn final : public CrashReportService {
public:
    explicit CrashReportStandIn(ServiceContext& context) : context(context) {}

    void ReportLogsFrom(int severity) override;
    void Configure(int type, int logLevel) override;
    void Init(const std::string& appId) override;
    void SetDebugMode(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void CatchUnhandledExceptions() override;
    void SetExtrasSource(std::function<Extras()> source) override;
    void Log(int severity, const std::string& message) override;

private:
    ServiceContext& context;
    std::mutex lock;
    int threshold = 7;  // above every severity: nothing is reported until asked
    bool initialised = false;
    std::string userId;
    std::function<Extras()> extras;
};

}  // namespace sdk
