#include "sdk/stand_in/attribution.h"

#include "sdk/service_context.h"
#include "sdk/stand_in/random_id.h"

#include <mutex>

namespace sdk {
namespace {

constexpr const char* Service = "attribution";

class AttributionStandIn final : public AttributionService {
public:
    explicit AttributionStandIn(ServiceContext& context) : context(context) {}

    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override {
        context.Record(Service, "globalCallbackParameter", {{"key", key}, {"value", value}});
    }

    void Start(Configuration configuration) override {
        context.Record(Service, "start",
                       {{"appToken", Digest(configuration.appToken)},
                        {"sandbox", configuration.sandbox},
                        {"socialAppId", configuration.socialAppId}});
        {
            const std::lock_guard guard(lock);
            started = true;
        }
        const auto link = context.Setting(Service, "deferredDeepLink");
        if (link.empty() || !configuration.deferredDeepLink) return;
        context.Respond(Service,
                        [receiver = std::move(configuration.deferredDeepLink), link] { receiver(link); });
    }

    std::string Adid() const override {
        const std::lock_guard guard(lock);
        return started ? adid : "";
    }
    // This stand-in is an Android device: the iOS ids and the Amazon one are absent.
    std::string Idfa() const override { return ""; }
    std::string Idfv() const override { return ""; }
    std::string AmazonAdid() const override { return ""; }

    void RequestGoogleAdid(std::function<void(const std::string&)> answer) override {
        context.Record(Service, "googleAdid");
        if (!answer) return;
        context.Respond(Service, [answer, id = googleAdid] { answer(id); });
    }

    void TrackEvent(const Event& event) override {
        base::Json parameters = base::Json::array();
        for (const auto& [key, value] : event.callbackParameters) parameters.push_back({key, value});
        context.Record(Service, "event", {{"token", event.token}, {"callbackParameters", parameters}});
    }

    void TrackAdRevenue(const AdRevenue& revenue) override {
        context.Record(Service, "adRevenue",
                       {{"source", revenue.source},
                        {"revenue", revenue.revenue},
                        {"currency", revenue.currency},
                        {"network", revenue.network},
                        {"adUnit", revenue.adUnit},
                        {"placement", revenue.placement}});
    }

private:
    ServiceContext& context;
    const std::string adid = RandomHexId(32);
    const std::string googleAdid = FormatAsUuid(RandomHexId(32));
    mutable std::mutex lock;
    bool started = false;

    static std::string FormatAsUuid(std::string hex) {
        for (const std::size_t at : {8, 13, 18, 23}) hex.insert(at, 1, '-');
        return hex;
    }
};

}  // namespace

std::unique_ptr<AttributionService> MakeAttributionStandIn(ServiceContext& context) {
    return std::make_unique<AttributionStandIn>(context);
}

}  // namespace sdk
