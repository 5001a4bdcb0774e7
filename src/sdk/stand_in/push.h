#pragma once

#include "sdk/push.h"
#include "sdk/service_context.h"

#include <memory>
#include <mutex>
#include <string>

namespace sdk {

/// Push messaging on this machine: the checks and the topic answer as "push" behaves; a handler
/// set with token registration on receives a registration token; Send() delivers a message as
/// the sender's server would, from the services thread.
class PushStandIn final : public PushService {
public:
    explicit PushStandIn(ServiceContext& context);

    void CheckDependencies(std::function<void(int status)> done) override;
    std::string StatusName(int status) const override;
    bool DefaultAppExists() const override { return true; }
    void SetHandlers(MessageHandler onMessage, TokenHandler onToken) override;
    void Subscribe(const std::string& topic, std::function<void(const PushTask&)> done) override;
    void RequestPermission(std::function<void(const PushTask&)> done) override;
    bool TokenRegistrationOnInit() const override;
    void SetTokenRegistrationOnInit(bool enabled) override;

    /// Delivers `message` to the message handler on the services thread.
    void Send(PushMessage message);

private:
    void Answer(std::string_view operation, std::function<void(const PushTask&)> done);

    // Answers may still be due after the stand-in is gone; they hold this, never the stand-in.
    struct Shared {
        std::mutex lock;
        MessageHandler onMessage;
        TokenHandler onToken;
        bool registerOnInit = true;
    };

    ServiceContext& context;
    const std::string token;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

}  // namespace sdk
