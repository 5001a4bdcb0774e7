/*
 * Connects the push service to the preferences store. The constructor starts a dependency check;
 * its answer is queued for the main thread, where an available service gets its handlers, the
 * topic subscription and the permission request, and the analytics wrapper is created after that.
 * Incoming messages and tokens take the same queue before they are stored. Two guards cover late
 * answers: a shared flag that is cleared on destruction, and weak pointers for handlers that call
 * into the wrapper from the service's thread.
 */
#include "host/platform/services/firebase_messaging.h"

#include "host/platform/services/firebase_analytics_sdk.h"

#include "base/log.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <nlohmann/json.hpp>

namespace host {
namespace {

// Dereferences without a check, so a push service must be installed before the wrapper is made.
sdk::PushService& Service() {
    return *sdk::Services::Current().push;
}

// Runs `work` on the main thread while the wrapper that asked for it still exists.
template <class Work>
void OnMain(const std::shared_ptr<std::atomic<bool>>& alive, Work work) {
    // The flag is held by shared pointer, so it can still be read after the wrapper is gone. It is
    // tested when the work runs, not when it is queued, which also drops work that was already
    // waiting.
    VelloMainThreadDispatcher::Enqueue([alive, work = std::move(work)]() mutable {
        if (alive->load()) work();
    });
}

}  // namespace

FirebaseMessaging::FirebaseMessaging() {
    // No shared pointer owns the object during construction, so weak_from_this() would give an
    // empty pointer here. The raw `this` is used only after OnMain has found the flag still set.
    Service().CheckDependencies(
        [this, alive = alive](int status) { OnMain(alive, [this, status] { OnDependencies(status); }); });
}

FirebaseMessaging::~FirebaseMessaging() {
    alive->store(false);
}

void FirebaseMessaging::OnDependencies(int status) {
    // Kept for failures too, so the field shows the last status reported.
    dependencyStatus = status;
    if (status != sdk::PushService::Available) {
        base::log::Info("HolyShit. Could not resolve all Firebase dependencies: {}",
                        Service().StatusName(status));
        return;
    }
    // A check that answers twice must not set the service up twice.
    if (isFirebaseInitialized || !Service().DefaultAppExists()) return;
    InitializeFirebase();
    base::log::Info(" HolyShit.FirebaseAnalyticsSDK Will Init.");
    // The first Instance() call constructs the analytics wrapper, whose constructor sends the id
    // request.
    FirebaseAnalyticsSDK::Instance();
}

void FirebaseMessaging::InitializeFirebase() {
    const auto self = alive;
    // The handlers run on the service's thread, so they hold the wrapper itself, not a pointer.
    const std::weak_ptr<FirebaseMessaging> wrapper = weak_from_this();
    Service().SetHandlers(
        [wrapper](const sdk::PushMessage& message) {
            if (const auto held = wrapper.lock()) held->OnMessageReceived(message);
        },
        [wrapper](const std::string& token) {
            if (const auto held = wrapper.lock()) held->OnTokenReceived(token);
        });
    // These answers only write to the log and touch no member, so the flag alone is enough and no
    // weak pointer is needed.
    Service().Subscribe(topic, [self](const sdk::PushTask& task) {
        OnMain(self, [task] { LogTaskCompletion(task, "SubscribeAsync"); });
    });
    base::log::Info(" HolyShit.Firebase Messaging Initialized");
    Service().RequestPermission([self](const sdk::PushTask& task) {
        OnMain(self, [task] { LogTaskCompletion(task, "RequestPermissionAsync. HolyShit."); });
    });
    // This method does not test the flag itself; the guard against a second set-up is in
    // OnDependencies.
    isFirebaseInitialized = true;
}

bool FirebaseMessaging::LogTaskCompletion(const sdk::PushTask& task, const std::string& operation) {
    switch (task.state) {
        case sdk::PushTask::State::Cancelled:
            base::log::Info("{} canceled. HolyShit.", operation);
            return false;
        case sdk::PushTask::State::Failed:
            base::log::Info("{} encounted an error. HolyShit.", operation);
            for (const auto& error : task.errors) {
                // The code is optional: code "7" gives the prefix " HolyShit. Error.7: ", and an
                // absent one leaves the message bare.
                const auto prefix = error.code ? " HolyShit. Error." + *error.code + ": " : std::string();
                base::log::Info("{}{}", prefix, error.message);
            }
            return false;
        case sdk::PushTask::State::Completed:
            base::log::Info("{} completed .HolyShit.", operation);
            return true;
    }
    // Reached only by a state value outside the three enumerators, which counts as not completed.
    return false;
}

void FirebaseMessaging::ToggleTokenOnInit() {
    // Flips the service's current setting: true becomes false, and the reverse.
    const bool enabled = !Service().TokenRegistrationOnInit();
    Service().SetTokenRegistrationOnInit(enabled);
    base::log::Info(" HolyShit.Set TokenRegistrationOnInitEnabled to {}", enabled ? "True" : "False");
}

void FirebaseMessaging::OnMessageReceived(const sdk::PushMessage& message) {
    // The preferences store is the main thread's.
    OnMain(alive, [wrapper = weak_from_this(), message] {
        if (const auto held = wrapper.lock()) held->StoreMessage(message);
    });
}

void FirebaseMessaging::OnTokenReceived(const std::string& token) {
    OnMain(alive, [wrapper = weak_from_this(), token] {
        if (const auto held = wrapper.lock()) held->StoreToken(token);
    });
}

std::string FirebaseMessaging::MessageJson(const sdk::PushMessage& message) {
    // The ordered variant keeps insertion order, where the plain json type would sort the keys.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Type"] = "FirebaseMessage.";
    if (message.notification) {
        json["Title"] = message.notification->title;
        json["Body"] = message.notification->body;
    }
    // A data key may match one set above: a pair "Title" = "x" replaces the notification's title
    // but keeps its place in the text.
    for (const auto& [key, value] : message.data) json[key] = value;
    // Writes one line with non-ASCII text left as it is. The replace handler turns invalid UTF-8
    // into U+FFFD, where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FirebaseMessaging::StoreMessage(const sdk::PushMessage& message) {
    base::log::Info(" HolyShit.Received a new message");
    if (const auto& notification = message.notification) {
        base::log::Info(" HolyShit.title: {}", notification->title);
        base::log::Info(" HolyShit.body: {}", notification->body);
        if (notification->androidChannel)
            base::log::Info(" HolyShit.android channel_id: {}", *notification->androidChannel);
    }
    if (!message.from.empty()) base::log::Info(" HolyShit.from: {}", message.from);
    if (!message.link.empty()) base::log::Info(" HolyShit.link: {}", message.link);
    if (!message.data.empty()) {
        base::log::Info(" HolyShit.data:");
        for (const auto& [key, value] : message.data) base::log::Info(" HolyShit.  {}: {}", key, value);
    }
    // One key holds the message, so each new message overwrites the one before.
    DataUtils::SetSaveString("FirebaseMessageIntentData", MessageJson(message));
}

void FirebaseMessaging::StoreToken(const std::string& token) {
    fcmtoken = token;
    // The token addresses this device: the log carries its digest only.
    base::log::Info(" HolyShit.Received Registration Token: {}", sdk::Digest(token));
    DataUtils::SetSaveString("FirebaseToken", token);
}

void FirebaseMessaging::Destroy() {
    // Cleared first, so work already queued is dropped even if it runs after the handlers have
    // been removed.
    alive->store(false);
    Service().SetHandlers({}, {});
    Singleton::Destroy();
}

}  // namespace host
