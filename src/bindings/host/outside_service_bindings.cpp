#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "host/platform/services/ai_help_sdk.h"
#include "host/platform/services/local_notification.h"
#include "lua/delegate_convert.h"

namespace bindings {
namespace {

using host::AIHelpSdk;
using host::LocalNotification;

std::shared_ptr<AIHelpSdk> SupportInstance() {
    return AIHelpSdk::InstancePtr();
}
std::string Domain(const AIHelpSdk& support) {
    return support.domain;
}
void DestroySupport(AIHelpSdk& support) {
    support.Destroy();
}

}  // namespace

void BindOutsideServices(lua::Namespace& host) {
    // Initialisation and login belong to the start-up sequence; the app id, whose key part is
    // secret, stays host-side.
    host.Class<AIHelpSdk>("AIHelpSdk")
        .StaticProperty<&SupportInstance>("Instance")
        .Static<&SupportInstance>("GetInstance")
        .Constant("FailedMaxCount", AIHelpSdk::FailedMaxCount)
        .Field<&AIHelpSdk::initFailedCount>("initFailedCount")
        .Field<&AIHelpSdk::loginFailedCount>("loginFailedCount")
        .Field<&AIHelpSdk::mIsInit>("mIsInit")
        .Field<&AIHelpSdk::mIsLogin>("mIsLogin")
        .Property<&Domain>("domain")
        .Field<&AIHelpSdk::unreadMessageCallback>("unreadMessageCallback")
        .Field<&AIHelpSdk::unreadTaskCallback>("unreadTaskCallback")
        .Method<&AIHelpSdk::GetIsLogin>("GetIsLogin")
        .Method<&AIHelpSdk::RegisterLuaCallback>("RegisterLuaCallback")
        .Method<&AIHelpSdk::UpdateUserConfig>("UpdateUserConfig")
        .Method<&AIHelpSdk::UpdateLanguage>("UpdateLanguage")
        .Method<&AIHelpSdk::OpenAIHelpByEntranceId>("OpenAIHelpByEntranceId")
        .Method<&AIHelpSdk::ResetFailedCount>("ResetFailedCount")
        .Method<&DestroySupport>("Destroy")
        .Method<&AIHelpSdk::FetchUnreadMessageCount>("FetchUnreadMessageCount")
        .Method<&AIHelpSdk::FetchUnreadTaskCount>("FetchUnreadTaskCount");

    host.Class<LocalNotification::NotifyInfo>("NotifyInfo").Fields().Constructor<>();
    host.Class<LocalNotification::ReceiveData>("ReceiveData").Fields().Constructor<>();
    WritableAsJson<LocalNotification::NotifyInfo>();
    WritableAsJson<LocalNotification::ReceiveData>();
    host.Class<LocalNotification>("LocalNotification")
        .StaticProperty<&LocalNotification::ChannelID>("ChannelID")
        .StaticProperty<&LocalNotification::ChannelName>("ChannelName")
        .StaticProperty<&LocalNotification::ChannelDescription>("ChannelDescription")
        .StaticProperty<&LocalNotification::ShowDebug>("ShowDebug")
        .StaticProperty<&LocalNotification::s_Initialized>("s_Initialized")
        .Static<&LocalNotification::InitLocalNotification>("InitLocalNotification")
        .Static<&LocalNotification::RegisterLocalChannel>("RegisterLocalChannel")
        .Static<&LocalNotification::SendLocalNotification>("SendLocalNotification")
        .Static<&LocalNotification::SendLocalNotificationSeprate>("SendLocalNotificationSeprate")
        .Static<&LocalNotification::CancelLocalNotification>("CancelLocalNotification")
        .Static<&LocalNotification::CancelAllLocalNotifications>("CancelAllLocalNotifications")
        .Static<&LocalNotification::CancelAllLocalScheduledNotifications>(
            "CancelAllLocalScheduledNotifications")
        .Static<&LocalNotification::CancelAllLocalDisplayedNotifications>(
            "CancelAllLocalDisplayedNotifications")
        .Static<&LocalNotification::CheckNotificationPermission>("CheckNotificationPermission")
        .Static<&LocalNotification::OpenNotificationSettings>("OpenNotificationSettings")
        .Static<&LocalNotification::SetDebugShow>("SetDebugShow")
        .Static<&LocalNotification::DebugShow>("DebugShow");
}

}  // namespace bindings
