#include "sdk/stand_in/analytics.h"

#include "base/files.h"
#include "base/log.h"
#include "sdk/service_context.h"
#include "sdk/stand_in/random_id.h"

#include <mutex>
#include <set>

namespace sdk {
namespace {

constexpr const char* Service = "analytics";

class AnalyticsStandIn final : public AnalyticsService {
public:
    AnalyticsStandIn(ServiceContext& context, const std::filesystem::path& dataFolder) : context(context) {
        LoadIds(dataFolder.empty() ? std::filesystem::path() : dataFolder / "analytics_ids.json");
    }

    void SetLogging(bool enabled) override { context.Record(Service, "logging", {{"enabled", enabled}}); }
    void Initialise(const Configuration& configuration) override {
        context.Record(Service, "initialise",
                       {{"appId", configuration.appId},
                        {"serverUrl", configuration.serverUrl},
                        {"debugMode", configuration.debugMode}});
    }
    void EnableAutoTrack(std::int32_t mask) override {
        context.Record(Service, "autoTrack", {{"mask", mask}});
    }

    std::string DistinctId() const override { return distinctId; }
    std::string DeviceId() const override { return deviceId; }
    void Login(const std::string& accountId) override {
        context.Record(Service, "login", {{"accountId", accountId}});
    }
    base::Json PresetProperties() const override {
        return {{"#device_id", deviceId}, {"#os", "Android"}, {"#lib", "reelhost"}};
    }

    void SetSuperProperties(const base::Json& properties) override {
        if (!properties.is_object()) return;
        const std::lock_guard guard(lock);
        for (const auto& [key, value] : properties.items()) superProperties[key] = value;
    }
    void ClearSuperProperties() override {
        const std::lock_guard guard(lock);
        superProperties = base::Json::object();
    }

    void Track(const std::string& eventName, const base::Json& properties) override {
        context.Record(Service, eventName, {{"properties", WithSuperProperties(properties)}});
    }
    void TrackFirst(const std::string& eventName, const base::Json& properties) override {
        {
            const std::lock_guard guard(lock);
            if (!firstEvents.insert(eventName).second) return;
        }
        context.Record(Service, eventName,
                       {{"properties", WithSuperProperties(properties)}, {"first", true}});
    }

private:
    base::Json WithSuperProperties(const base::Json& properties) const {
        base::Json merged;
        {
            const std::lock_guard guard(lock);
            merged = superProperties;
        }
        if (properties.is_object()) {
            for (const auto& [key, value] : properties.items()) merged[key] = value;
        }
        return merged;
    }

    void LoadIds(const std::filesystem::path& file) {
        try {
            if (!file.empty() && std::filesystem::exists(file)) {
                const auto ids = base::ParseJson(base::ReadFileText(file), file.string());
                distinctId = ids.value("distinctId", "");
                deviceId = ids.value("deviceId", "");
            }
        } catch (const std::exception& e) {
            base::log::Warning("analytics: the install's ids are unreadable and are made anew: {}", e.what());
        }
        if (!distinctId.empty() && !deviceId.empty()) return;
        distinctId = RandomHexId(32);
        deviceId = RandomHexId(16);
        if (file.empty()) return;
        try {
            base::WriteFileAtomically(file,
                                      base::DumpJson({{"distinctId", distinctId}, {"deviceId", deviceId}}));
        } catch (const std::exception& e) {
            base::log::Warning("analytics: the install's ids are not kept: {}", e.what());
        }
    }

    ServiceContext& context;
    std::string distinctId;
    std::string deviceId;
    mutable std::mutex lock;
    base::Json superProperties = base::Json::object();
    std::set<std::string> firstEvents;
};

}  // namespace

std::unique_ptr<AnalyticsService> MakeAnalyticsStandIn(ServiceContext& context,
                                                       const std::filesystem::path& dataFolder) {
    return std::make_unique<AnalyticsStandIn>(context, dataFolder);
}

}  // namespace sdk
