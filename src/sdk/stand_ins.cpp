// The local stand-ins: each lives in stand_in/ beside its interface's name, and is made here.
#include "sdk/ads.h"
#include "sdk/analytics.h"
#include "sdk/app_analytics.h"
#include "sdk/attribution.h"
#include "sdk/billing.h"
#include "sdk/crash_reports.h"
#include "sdk/key_store.h"
#include "sdk/notifications.h"
#include "sdk/online_services.h"
#include "sdk/push.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "sdk/share_sheet.h"
#include "sdk/social_login.h"
#include "sdk/stand_in/ads.h"
#include "sdk/stand_in/analytics.h"
#include "sdk/stand_in/app_analytics.h"
#include "sdk/stand_in/attribution.h"
#include "sdk/stand_in/billing.h"
#include "sdk/stand_in/crash_reports.h"
#include "sdk/stand_in/key_store.h"
#include "sdk/stand_in/notifications.h"
#include "sdk/stand_in/online_services.h"
#include "sdk/stand_in/push.h"
#include "sdk/stand_in/share_sheet.h"
#include "sdk/stand_in/social_login.h"
#include "sdk/stand_in/support.h"
#include "sdk/stand_in/video_network.h"
#include "sdk/support.h"
#include "sdk/video_network.h"

namespace sdk {

std::unique_ptr<Services> MakeStandIns(ServiceContext& context, const std::filesystem::path& dataFolder) {
    auto services = std::make_unique<Services>();
    services->login = MakeSocialLoginStandIn(context);
    services->store = MakeBillingStandIn(context, dataFolder);
    services->online = MakeOnlineServicesStandIn(context);
    services->keystore = MakeKeyStoreStandIn(context, dataFolder);
    services->ads = MakeAdStandIn(context);
    services->analytics = MakeAnalyticsStandIn(context, dataFolder);
    services->attribution = MakeAttributionStandIn(context);
    services->appAnalytics = MakeAppAnalyticsStandIn(context);
    services->video = MakeVideoNetworkStandIn(context);
    services->push = std::make_unique<PushStandIn>(context);
    services->crash = std::make_unique<CrashReportStandIn>(context);
    services->support = std::make_unique<SupportStandIn>(context);
    services->notifications = std::make_unique<NotificationStandIn>(context, dataFolder);
    services->share = std::make_unique<ShareSheetStandIn>(context);
    return services;
}

}  // namespace sdk
