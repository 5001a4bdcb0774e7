#include "sdk/stand_in/crash_reports.h"

#include "base/error.h"

#include <fmt/core.h>

namespace sdk {

void CrashReportStandIn::ReportLogsFrom(int severity) {
    if (severity < 0 || severity > 6)
        throw base::ArgumentError(fmt::format("crash reports: severity {} is outside 0 to 6", severity));
    {
        const std::lock_guard guard(lock);
        threshold = severity;
    }
    context.Record("crash", "report_logs_from", {{"severity", severity}});
}

void CrashReportStandIn::Configure(int type, int logLevel) {
    context.Record("crash", "configure", {{"type", type}, {"logLevel", logLevel}});
}

void CrashReportStandIn::Init(const std::string& appId) {
    // A reporter without an app id has nowhere to send its reports.
    const bool accepted = !appId.empty() && context.BehaviourOf("crash") != Behaviour::Fail;
    {
        const std::lock_guard guard(lock);
        initialised = accepted;
    }
    context.Record("crash", "init", {{"appId", appId}, {"accepted", accepted}});
}

void CrashReportStandIn::SetDebugMode(bool enabled) {
    context.Record("crash", "debug_mode", {{"enabled", enabled}});
}

void CrashReportStandIn::SetUserId(const std::string& id) {
    {
        const std::lock_guard guard(lock);
        userId = id;
    }
    context.Record("crash", "user_id", {{"userId", id}});
}

void CrashReportStandIn::CatchUnhandledExceptions() {
    context.Record("crash", "catch_unhandled");
}

void CrashReportStandIn::SetExtrasSource(std::function<Extras()> source) {
    const std::lock_guard guard(lock);
    extras = std::move(source);
}

void CrashReportStandIn::Log(int severity, const std::string& message) {
    std::function<Extras()> source;
    std::string user;
    {
        const std::lock_guard guard(lock);
        if (!initialised || severity < threshold) return;
        source = extras;
        user = userId;
    }
    base::Json fields = {{"severity", severity}, {"message", message}, {"userId", user}};
    // The source runs outside the lock: it reads the device and may take a while.
    if (source) fields["extras"] = source();
    context.Record("crash", "report", fields);
}

}  // namespace sdk
