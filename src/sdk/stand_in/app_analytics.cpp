#include "sdk/stand_in/app_analytics.h"

#include "sdk/service_context.h"
#include "sdk/stand_in/random_id.h"

namespace sdk {
namespace {

constexpr const char* Service = "appAnalytics";

class AppAnalyticsStandIn final : public AppAnalyticsService {
public:
    explicit AppAnalyticsStandIn(ServiceContext& context) : context(context) {}

    void RequestAppInstanceId(std::function<void(const InstanceIdAnswer&)> answer) override {
        context.Record(Service, "appInstanceId");
        if (!answer) return;
        context.Respond(
            Service,
            [answer, id = instanceId] {
                answer({.outcome = InstanceIdAnswer::Outcome::Completed, .instanceId = id});
            },
            [answer] {
                answer({.outcome = InstanceIdAnswer::Outcome::Failed, .error = "the service is unavailable"});
            });
    }

private:
    ServiceContext& context;
    const std::string instanceId = RandomHexId(32);
};

}  // namespace

std::unique_ptr<AppAnalyticsService> MakeAppAnalyticsStandIn(ServiceContext& context) {
    return std::make_unique<AppAnalyticsStandIn>(context);
}

}  // namespace sdk
