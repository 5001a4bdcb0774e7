#include "sdk/services.h"

#include "base/error.h"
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
#include "sdk/share_sheet.h"
#include "sdk/social_login.h"
#include "sdk/support.h"
#include "sdk/video_network.h"

namespace sdk {
namespace {

Services* current = nullptr;

}  // namespace

Services::Services() = default;

Services::~Services() {
    if (current == this) current = nullptr;
}

Services& Services::Current() {
    if (!current) throw base::Error("no outside services are installed");
    return *current;
}

bool Services::Exists() {
    return current != nullptr;
}

void Services::Install(Services* services) {
    current = services;
}

}  // namespace sdk
