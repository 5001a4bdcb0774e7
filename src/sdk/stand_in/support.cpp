#include "sdk/stand_in/support.h"

namespace sdk {

void SupportStandIn::EnableLogging(bool enabled) {
    context.Record("support", "logging", {{"enabled", enabled}});
}

void SupportStandIn::SetHandlers(Handlers handlers) {
    const std::lock_guard guard(shared->lock);
    shared->handlers = std::move(handlers);
}

void SupportStandIn::Answer(Pick pick, const std::string& success, const std::string& failure) {
    const auto call = [shared = shared, pick](const std::string& text) {
        EventHandler handler;
        {
            const std::lock_guard guard(shared->lock);
            handler = shared->handlers.*pick;
        }
        if (handler) handler(text);
    };
    context.Respond(
        "support", [call, success] { call(success); }, [call, failure] { call(failure); });
}

void SupportStandIn::Init(const std::string& domain, const std::string& appId, const std::string& language) {
    context.Record("support", "init", {{"domain", domain}, {"appId", Digest(appId)}, {"language", language}});
    const bool complete = !domain.empty() && !appId.empty();
    const std::string refused = R"({"isSuccess": false, "message": "the app is not known at this domain"})";
    const auto pick = &Handlers::initialised;
    if (!complete) {
        Answer(pick, refused, refused);
        return;
    }
    const auto call = [shared = shared, pick](const std::string& text, bool success) {
        EventHandler handler;
        {
            const std::lock_guard guard(shared->lock);
            if (success) shared->initialised = true;
            handler = shared->handlers.*pick;
        }
        if (handler) handler(text);
    };
    context.Respond(
        "support", [call] { call(R"({"isSuccess": true, "message": "initialised"})", true); },
        [call, refused] { call(refused, false); });
}

void SupportStandIn::Login(const std::string& userId) {
    context.Record("support", "login", {{"userId", userId}});
    bool initialised = false;
    {
        const std::lock_guard guard(shared->lock);
        initialised = shared->initialised;
    }
    const std::string refused = R"({"code": 0, "message": "not initialised or refused"})";
    Answer(&Handlers::loggedIn, initialised ? R"({"code": 1, "message": "logged in"})" : refused, refused);
}

void SupportStandIn::ShowEntrance(const std::string& entranceId) {
    context.Record("support", "show_entrance", {{"entranceId", entranceId}});
}

void SupportStandIn::UpdateUserInfo(const std::string& userName, const std::string& userTags,
                                    const std::string& customData) {
    context.Record("support", "user_config",
                   {{"userName", userName}, {"userTags", userTags}, {"customData", customData}});
}

void SupportStandIn::SetLanguage(const std::string& language) {
    context.Record("support", "language", {{"language", language}});
}

void SupportStandIn::FetchUnreadMessageCount() {
    context.Record("support", "fetch_unread_messages");
    Answer(&Handlers::messageArrived, R"({"unreadCount": 0})", R"({"unreadCount": -1})");
}

void SupportStandIn::FetchUnreadTaskCount() {
    context.Record("support", "fetch_unread_tasks");
    Answer(&Handlers::unreadTasks, R"({"unreadCount": 0})", R"({"unreadCount": -1})");
}

}  // namespace sdk
