#pragma once

namespace sdk {

/// Crash reporting: configuration, user id, automatic reports, report extras.
/// Its stand-in behaves as the device file's "services" member says for "crash".
class CrashReportService {
public:
    virtual ~CrashReportService() = default;
};

}  // namespace sdk
