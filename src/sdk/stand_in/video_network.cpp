#include "sdk/stand_in/video_network.h"

#include "sdk/service_context.h"

namespace sdk {
namespace {

constexpr const char* Service = "video";

base::Json OptionalText(const std::optional<std::string>& text) {
    return text ? base::Json(*text) : base::Json();
}

class VideoNetworkStandIn final : public VideoNetworkService {
public:
    explicit VideoNetworkStandIn(ServiceContext& context) : context(context) {}

    void Initialise(const Configuration& configuration) override {
        context.Record(Service, "initialise",
                       {{"iosAppId", configuration.iosAppId},
                        {"iosNetworkAppId", configuration.iosNetworkAppId},
                        {"androidAppId", configuration.androidAppId},
                        {"androidNetworkAppId", configuration.androidNetworkAppId},
                        {"adNetworkAttribution", configuration.adNetworkAttribution},
                        {"logLevel", configuration.logLevel},
                        {"debugMode", configuration.debugMode}});
    }
    void StartTracking() override { context.Record(Service, "startTracking"); }

    void TrackBase(const std::string& name, const base::Json& properties,
                   const std::string& eventId) override {
        context.Record(Service, "base", {{"name", name}, {"eventId", eventId}, {"properties", properties}});
    }

    void TrackContent(const ContentEvent& event) override {
        base::Json contents = base::Json::array();
        for (const auto& item : event.contents)
            contents.push_back(
                {{"price", item.price}, {"quantity", item.quantity}, {"name", OptionalText(item.name)}});
        context.Record(Service, "content",
                       {{"name", event.name},
                        {"eventId", event.eventId},
                        {"properties", event.properties},
                        {"contentId", event.contentId},
                        {"currency", event.currency},
                        {"value", event.value},
                        {"contentType", OptionalText(event.contentType)},
                        {"description", OptionalText(event.description)},
                        {"contents", contents}});
    }

private:
    ServiceContext& context;
};

}  // namespace

std::unique_ptr<VideoNetworkService> MakeVideoNetworkStandIn(ServiceContext& context) {
    return std::make_unique<VideoNetworkStandIn>(context);
}

}  // namespace sdk
