/*
 * Passes the scripts' analytics calls on to the installed service and keeps two pieces of state of
 * its own, the account id and the property buffer. Creating the component starts the service
 * through InitSDK. Events then leave by Track: directly from PostEvent, from PostLogEvent after it
 * has set the super properties, or from PostBufferPropsEvent with what the buffer has gathered.
 */
#include "host/platform/services/thinking_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/build_manager.h"
#include "host/net/token_tool.h"
#include "host/platform/platform_manager.h"
#include "sdk/analytics.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <ctime>

namespace host {
namespace {

// Fetches the service anew on each call, and throws when none is installed, so callers can use the
// reference without a check.
sdk::AnalyticsService& Analytics() {
    auto& services = sdk::Services::Current();
    if (!services.analytics) throw base::Error("ThinkingSdk: no analytics service is installed");
    return *services.analytics;
}

// Device wall-clock time as "YYYY-MM-DD HH:MM:SS", with no zone. That is 19 characters plus the
// terminator, well within the buffer. localtime_r fills the caller's own struct, so calls on
// different threads do not share a result.
std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// An absent value, an empty object and anything that is not an object, such as an array, all count
// as no properties.
bool HasProperties(const std::optional<base::Json>& properties) {
    return properties && properties->is_object() && !properties->empty();
}

}  // namespace

std::string ThinkingSdk::APPID() {
    return sdk::ServiceContext::Current().Setting("analytics", "appId");
}

std::string ThinkingSdk::SEND_URL() {
    return sdk::ServiceContext::Current().Setting("analytics", "serverUrl");
}

void ThinkingSdk::OnCreate() {
    SingletonUtils::OnCreate();
    InitSDK();
    Owner().KeepAcrossSceneLoads();
}

// Logging is switched on or off before Initialise, so the setting already holds while the service
// starts. Debug mode follows the build's runtime mode.
void ThinkingSdk::InitSDK() {
    const bool debug = BuildManager::RuntimeMode == RuntimeMode::Debug;
    auto& analytics = Analytics();
    analytics.SetLogging(debug);
    analytics.Initialise({.appId = APPID(), .serverUrl = SEND_URL(), .debugMode = debug});
    analytics.EnableAutoTrack(sdk::AnalyticsService::AppStart | sdk::AnalyticsService::AppEnd |
                              sdk::AnalyticsService::AppCrash | sdk::AnalyticsService::AppInstall);
    // Starts without super properties, so none set earlier go with events until SetSuperProperties
    // is called.
    analytics.ClearSuperProperties();
    base::log::Info("ThinkingSdk has successful initialized! DeviceId: {},DistinctId: {}",
                    analytics.DeviceId(), analytics.DistinctId());
}

std::string ThinkingSdk::GetDistinctId() const {
    return Analytics().DistinctId();
}

// After Login("A"), Login("B") is ignored, and a non-empty id from SetAccountId blocks it too. An
// empty id does not count as set, so a later Login still goes through.
void ThinkingSdk::Login(const std::string& accountId) {
    if (CheckAccountId()) return;
    AccountId = accountId;
    Analytics().Login(accountId);
}

base::Json ThinkingSdk::GetPresetProperties() const {
    return Analytics().PresetProperties();
}

void ThinkingSdk::SetSuperProperties(const base::Json& superProperties) {
    Analytics().SetSuperProperties(superProperties);
}

void ThinkingSdk::PostFirstActiveEvent() {
    base::log::Info("Thinking PostFirstActiveEvent！");
    Analytics().TrackFirst("device_activation", {{"device_activate_time", LocalDateTime()}});
}

// The super properties have to be set before the event is tracked, or it would go out with the
// previous ones. They stay in force afterwards and so also go with later plain PostEvent calls.
// The version is sent as text, "12" and not 12.
void ThinkingSdk::PostLogEvent(const std::string& eventName, const std::optional<base::Json>& properties,
                               std::string_view thinkingTokenKey) {
    base::log::Info("Thinking PostLogEvent: {}", eventName);
    base::Json super = base::Json::object();
    super["is_vpn"] = PlatformManager::IsUseVpn;
    super["res_version"] = std::to_string(PlatformManager::HotCode);
    super["token"] = TokenTool::GetToken(thinkingTokenKey);
    SetSuperProperties(super);
    PostEvent(eventName, properties);
}

void ThinkingSdk::PostEvent(const std::string& eventName, const std::optional<base::Json>& properties) {
    base::log::Info("Thinking PostEvent: {}", eventName);
    Analytics().Track(eventName, HasProperties(properties) ? *properties : base::Json());
}

// A name already in the buffer has its value replaced. The check comes first because an absent
// optional must not be dereferenced.
void ThinkingSdk::AddObjectBufferProps(const std::string& objName, base::Json objValue) {
    if (!BufferProps)
        throw base::Error("ThinkingSdk.AddObjectBufferProps: SetBufferProps has not been called");
    (*BufferProps)[objName] = std::move(objValue);
}

// The whole vector becomes one array under a single name; its elements are not merged into the
// buffer.
void ThinkingSdk::AddObjectArrayBufferProps(const std::string& objArrayName,
                                            std::vector<base::Json> objArrayValue) {
    if (!BufferProps)
        throw base::Error("ThinkingSdk.AddObjectArrayBufferProps: SetBufferProps has not been called");
    (*BufferProps)[objArrayName] = base::Json(std::move(objArrayValue));
}

// A second post sends the same entries again; SetBufferProps with a new object starts afresh.
void ThinkingSdk::PostBufferPropsEvent(const std::string& eventName) {
    base::log::Info("Thinking PostBufferPropsEvent: {}", eventName);
    Analytics().Track(eventName, HasProperties(BufferProps) ? *BufferProps : base::Json());
}

}  // namespace host
