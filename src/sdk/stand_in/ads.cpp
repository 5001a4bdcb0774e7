#include "sdk/stand_in/ads.h"

#include "sdk/service_context.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {
namespace {

constexpr const char* Service = "ads";

const char* KindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

/// What the answers on the services thread share with the service object; they hold it weakly, so
/// an answer due after the stand-in is gone does nothing.
struct AdState {
    std::mutex lock;
    AdService::Subscription nextSubscription = 1;
    std::map<AdService::Subscription, std::function<void()>> initialisedHandlers;
    std::map<AdService::Subscription, std::pair<AdKind, AdHandlers>> handlers;
    std::map<std::pair<AdKind, std::string>, AdInfo> loaded;
    bool initialised = false;

    std::vector<AdHandlers> HandlersOf(AdKind kind) {
        const std::lock_guard guard(lock);
        std::vector<AdHandlers> found;
        for (const auto& [subscription, entry] : handlers) {
            if (entry.first == kind) found.push_back(entry.second);
        }
        return found;
    }

    /// Calls one member of every handler set of the kind, outside the lock, since a handler may call
    /// back into the service.
    template <class Member, class... Args>
    void Raise(AdKind kind, Member member, const Args&... args) {
        for (const auto& set : HandlersOf(kind)) {
            if (set.*member) (set.*member)(args...);
        }
    }
};

class AdStandIn final : public AdService {
public:
    explicit AdStandIn(ServiceContext& context) : context(context) {}

    Subscription AddInitialisedHandler(std::function<void()> handler) override {
        const std::lock_guard guard(state->lock);
        const auto subscription = state->nextSubscription++;
        state->initialisedHandlers.emplace(subscription, std::move(handler));
        return subscription;
    }
    void RemoveInitialisedHandler(Subscription subscription) override {
        const std::lock_guard guard(state->lock);
        state->initialisedHandlers.erase(subscription);
    }
    Subscription AddHandlers(AdKind kind, AdHandlers handlers) override {
        const std::lock_guard guard(state->lock);
        const auto subscription = state->nextSubscription++;
        state->handlers.emplace(subscription, std::pair{kind, std::move(handlers)});
        return subscription;
    }
    void RemoveHandlers(Subscription subscription) override {
        const std::lock_guard guard(state->lock);
        state->handlers.erase(subscription);
    }

    void SetExtraParameter(const std::string& key, const std::string& value) override {
        context.Record(Service, "extraParameter", {{"key", key}, {"value", value}});
    }
    void SetUserId(const std::string& userId) override {
        context.Record(Service, "userId", {{"userId", userId}});
    }
    void SetVerboseLogging(bool verbose) override {
        context.Record(Service, "verboseLogging", {{"enabled", verbose}});
    }

    void Initialise() override {
        context.Record(Service, "initialise");
        // A failing service still starts; it is its loads that fail.
        const auto done = [weak = std::weak_ptr(state)] {
            const auto shared = weak.lock();
            if (!shared) return;
            std::vector<std::function<void()>> handlers;
            {
                const std::lock_guard guard(shared->lock);
                shared->initialised = true;
                for (const auto& [subscription, handler] : shared->initialisedHandlers)
                    handlers.push_back(handler);
            }
            for (const auto& handler : handlers) {
                if (handler) handler();
            }
        };
        context.Respond(Service, done, done);
    }

    bool HasSupportedConsentPlatform() const override { return true; }
    std::int32_t ConsentFlowRegion() const override {
        return context.Setting(Service, "consentRegion") == "gdpr" ? 1 : 0;
    }
    void SetHasUserConsent(bool consent) override {
        context.Record(Service, "consent", {{"consent", consent}});
    }
    void ShowConsentForm(std::function<void(std::optional<std::string>)> done) override {
        context.Record(Service, "consentForm");
        if (!done) return;
        context.Respond(
            Service, [done] { done(std::nullopt); }, [done] { done("the consent form could not be shown"); });
    }
    void SetMuted(bool muted) override { context.Record(Service, "mute", {{"muted", muted}}); }

    void Load(AdKind kind, const std::string& adUnitId) override {
        context.Record(Service, "load", {{"kind", KindName(kind)}, {"unit", adUnitId}});
        const std::weak_ptr weak(state);
        context.Respond(
            Service,
            [weak, kind, adUnitId] {
                const auto shared = weak.lock();
                if (!shared) return;
                AdInfo info{.adUnitId = adUnitId, .networkName = "house", .placement = "", .revenue = 0.0125};
                {
                    const std::lock_guard guard(shared->lock);
                    if (!shared->initialised || adUnitId.empty()) {
                        info = {};
                    } else {
                        shared->loaded[{kind, adUnitId}] = info;
                    }
                }
                if (info.adUnitId.empty()) {
                    const AdError error{.code = -1,
                                        .message = "the service is not ready or the unit is unknown"};
                    shared->Raise(kind, &AdHandlers::loadFailed, adUnitId, error);
                } else {
                    shared->Raise(kind, &AdHandlers::loaded, info);
                }
            },
            [weak, kind, adUnitId] {
                if (const auto shared = weak.lock())
                    shared->Raise(kind, &AdHandlers::loadFailed, adUnitId,
                                  AdError{.code = 204, .message = "no fill"});
            });
    }

    bool IsReady(AdKind kind, const std::string& adUnitId) const override {
        const std::lock_guard guard(state->lock);
        return state->loaded.contains({kind, adUnitId});
    }

    void Show(AdKind kind, const std::string& adUnitId) override {
        context.Record(Service, "show", {{"kind", KindName(kind)}, {"unit", adUnitId}});
        std::optional<AdInfo> ad;
        {
            const std::lock_guard guard(state->lock);
            const auto found = state->loaded.find({kind, adUnitId});
            if (found != state->loaded.end()) {
                ad = found->second;
                state->loaded.erase(found);
            }
        }
        const std::weak_ptr weak(state);
        const auto failed = [weak, kind, info = ad.value_or(AdInfo{.adUnitId = adUnitId}),
                             loaded = ad.has_value()] {
            const auto shared = weak.lock();
            if (!shared) return;
            const AdError error = loaded ? AdError{.code = -23, .message = "the ad could not be displayed"}
                                         : AdError{.code = -24, .message = "no ad is loaded"};
            shared->Raise(kind, &AdHandlers::displayFailed, error, info);
        };
        if (!ad) {
            context.Respond(Service, failed, failed);
            return;
        }
        context.Respond(
            Service,
            [weak, kind, info = *ad] {
                const auto shared = weak.lock();
                if (!shared) return;
                shared->Raise(kind, &AdHandlers::displayed, info);
                if (kind == AdKind::Rewarded) shared->Raise(kind, &AdHandlers::rewardReceived, info);
                shared->Raise(kind, &AdHandlers::revenuePaid, info);
                shared->Raise(kind, &AdHandlers::hidden, info);
            },
            failed);
    }

private:
    ServiceContext& context;
    std::shared_ptr<AdState> state = std::make_shared<AdState>();
};

}  // namespace

std::unique_ptr<AdService> MakeAdStandIn(ServiceContext& context) {
    return std::make_unique<AdStandIn>(context);
}

}  // namespace sdk
