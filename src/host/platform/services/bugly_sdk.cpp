#include "host/platform/services/bugly_sdk.h"

#include "base/log.h"
#include "engine/device/platform.h"
#include "engine/device/system_info.h"
#include "host/foundation/build_manager.h"
#include "host/platform/platform_manager.h"
#include "host/platform/services/service_user_id.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <fmt/core.h>

namespace host {
namespace {

sdk::CrashReportService& Reporter() {
    return *sdk::Services::Current().crash;
}

std::string Setting(std::string_view key) {
    return sdk::ServiceContext::Current().Setting("crash", key);
}

int SeverityOf(base::LogLevel level) {
    switch (level) {
        case base::LogLevel::Info:
            return 1;
        case base::LogLevel::Warning:
            return 4;
        case base::LogLevel::Error:
            return BuglySdk::ErrorSeverity;
    }
    return 1;
}

}  // namespace

BuglySdk::BuglySdk() {
    base::log::Info("BuglySdk Start()");
    auto& reporter = Reporter();
    reporter.ReportLogsFrom(ErrorSeverity);
    reporter.Configure(1, 4);
    const auto platform = engine::Platform::Current().Profile().platform;
    if (platform == engine::RuntimePlatform::IPhonePlayer) {
        const auto id = Setting("iosAppId");
        base::log::Info("BuglySdk Init iOS AppId: {}", id);
        reporter.Init(id);
    }
    const bool debug = BuildManager::RuntimeMode == RuntimeMode::Debug;
    reporter.SetDebugMode(debug);
    if (platform == engine::RuntimePlatform::Android) {
        const auto id = Setting(debug ? "androidDebugAppId" : "androidReleaseAppId");
        base::log::Info("BuglySdk Init Android {} AppId: {}", debug ? "Debug" : "Release", id);
        reporter.Init(id);
    }
    deviceUId.Set(PlatformManager::GetUserLoginUdid());
    reporter.SetUserId(ServiceUserId());
    reporter.CatchUnhandledExceptions();
    reporter.SetExtrasSource(&MyLogCallbackExtrasHandler);

    logSink = base::log::AddSink([](base::LogLevel level, std::string_view line) {
        // A line the reporter itself logs while reporting is not reported again.
        thread_local bool reporting = false;
        if (reporting || !sdk::Services::Exists() || !sdk::Services::Current().crash) return;
        reporting = true;
        try {
            sdk::Services::Current().crash->Log(SeverityOf(level), std::string(line));
        } catch (const std::exception&) {
            // A log line must never fail its writer.
        }
        reporting = false;
    });
}

BuglySdk::~BuglySdk() {
    base::log::RemoveSink(logSink);
}

sdk::CrashReportService::Extras BuglySdk::MyLogCallbackExtrasHandler() {
    sdk::CrashReportService::Extras extras;
    if (!engine::Platform::Exists()) return extras;
    const auto& profile = engine::Platform::Current().Profile();
    const auto graphics = engine::CurrentGraphicsDevice();
    extras["ScreenSolution"] = fmt::format("{0}x{1}", profile.screenWidth, profile.screenHeight);
    extras["deviceModel"] = engine::DeviceModel();
    extras["deviceName"] = engine::DeviceName();
    extras["deviceType"] = engine::DeviceTypeName(profile.platform);
    extras["deviceUId"] = deviceUId.Get();
    extras["gDId"] = std::to_string(graphics.id);
    extras["gDName"] = graphics.name;
    extras["gDVdr"] = graphics.vendor;
    extras["gDVer"] = graphics.version;
    extras["gDVdrID"] = std::to_string(graphics.vendorId);
    extras["graphicsMemorySize"] = std::to_string(graphics.memoryMb);
    extras["systemMemorySize"] = std::to_string(profile.memoryMb);
    extras["VelloVersion"] = engine::EngineVersion;
    return extras;
}

}  // namespace host
