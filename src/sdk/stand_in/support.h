#pragma once

#include "sdk/service_context.h"
#include "sdk/support.h"

#include <memory>
#include <mutex>

namespace sdk {

/// Customer support on this machine. Initialisation succeeds with a domain and an app id when
/// "support" answers; login succeeds only once initialised; unread counts are zero. The app id
/// is recorded as a digest only.
class SupportStandIn final : public SupportService {
public:
    explicit SupportStandIn(ServiceContext& context) : context(context) {}

    std::string Version() const override { return "1.0.0"; }
    void EnableLogging(bool enabled) override;
    void SetHandlers(Handlers handlers) override;
    void Init(const std::string& domain, const std::string& appId, const std::string& language) override;
    void Login(const std::string& userId) override;
    void ShowEntrance(const std::string& entranceId) override;
    void UpdateUserInfo(const std::string& userName, const std::string& userTags,
                        const std::string& customData) override;
    void SetLanguage(const std::string& language) override;
    void FetchUnreadMessageCount() override;
    void FetchUnreadTaskCount() override;

private:
    // Answers may still be due after the stand-in is gone; they hold this, never the stand-in.
    struct Shared {
        std::mutex lock;
        Handlers handlers;
        bool initialised = false;
    };
    using Pick = EventHandler Handlers::*;
    void Answer(Pick handler, const std::string& success, const std::string& failure);

    ServiceContext& context;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

}  // namespace sdk
