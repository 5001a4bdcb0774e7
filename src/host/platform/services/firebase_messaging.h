#pragma once

#include "host/foundation/singleton.h"
#include "sdk/push.h"

#include <atomic>
#include <memory>
#include <string>

namespace host {

/// The push-messaging wrapper. Made once by the start-up sequence: it checks the push service's
/// dependencies and, once they are available, subscribes to the game's topic and asks for the
/// notification permission. The registration token and the last message land in the preferences
/// ("FirebaseToken", "FirebaseMessageIntentData") for the scripts. Main thread; the service's
/// handlers may run on any thread and hand their work to the main thread.
class FirebaseMessaging : public Singleton<FirebaseMessaging>,
                          public std::enable_shared_from_this<FirebaseMessaging> {
public:
    FirebaseMessaging();
    ~FirebaseMessaging() override;

    /// Removes both handlers from the service; answers still under way are dropped.
    void Destroy() override;
    /// The service's handlers. Any thread.
    virtual void OnMessageReceived(const sdk::PushMessage& message);
    virtual void OnTokenReceived(const std::string& token);

    void InitializeFirebase();
    /// Logs how an operation ended; true only when it completed.
    static bool LogTaskCompletion(const sdk::PushTask& task, const std::string& operation);
    void ToggleTokenOnInit();

    /// The stored form of a message: "Type" first, then "Title" and "Body" when it carries a
    /// notification, then the data pairs in order (a repeated key replaces the earlier value).
    static std::string MessageJson(const sdk::PushMessage& message);

    int dependencyStatus = sdk::PushService::UnavailableOther;
    bool isFirebaseInitialized = false;
    std::string topic = "GameTopic";
    std::string fcmtoken;

private:
    void OnDependencies(int status);
    void StoreMessage(const sdk::PushMessage& message);
    void StoreToken(const std::string& token);

    // Cleared when the wrapper goes: work queued for the main thread checks it first.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace host
