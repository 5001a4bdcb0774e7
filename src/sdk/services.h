#pragma once

#include <filesystem>
#include <memory>

namespace sdk {

class ServiceContext;
class AdService;
class AttributionService;
class AnalyticsService;
class AppAnalyticsService;
class VideoNetworkService;
class SocialLoginService;
class BillingService;
class OnlineServices;
class KeyStore;
class PushService;
class CrashReportService;
class SupportService;
class NotificationService;
class ShareSheet;

/// The outside services the host talks to, one interface each. The player installs one set for the
/// whole process (in-process restarts keep it); the wrappers in the host reach it through Current().
struct Services {
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AppAnalyticsService> appAnalytics;
    std::unique_ptr<VideoNetworkService> video;
    std::unique_ptr<SocialLoginService> login;
    std::unique_ptr<BillingService> store;
    std::unique_ptr<OnlineServices> online;
    std::unique_ptr<KeyStore> keystore;
    std::unique_ptr<PushService> push;
    std::unique_ptr<CrashReportService> crash;
    std::unique_ptr<SupportService> support;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<ShareSheet> share;

    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current();
    static bool Exists();
    /// Makes `services` the current set (nullptr removes it).
    static void Install(Services* services);
};

/// Local stand-ins for every service. They share `context` (behaviours, settings, records and the
/// services thread), and those that keep state across starts (the key store, the store's open purchases) keep
/// it in `dataFolder`, the app's data folder.
std::unique_ptr<Services> MakeStandIns(ServiceContext& context, const std::filesystem::path& dataFolder);

}  // namespace sdk
