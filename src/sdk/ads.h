#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk {

enum class AdKind { Rewarded, Interstitial };

/// What the service knows of one ad it loaded or shows.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    /// In US dollars.
    double revenue = 0;

    /// The service's one-line text form, for logs and the scripts.
    std::string Text() const;
};

struct AdError {
    std::int32_t code = 0;
    std::string message;

    std::string Text() const;
};

/// The service's reports about one kind of unit. Any member may be empty. They run on the
/// service's own thread.
struct AdHandlers {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    /// Rewarded units only.
    std::function<void(const AdInfo&)> rewardReceived;
    std::function<void(const AdInfo&)> revenuePaid;
};

/// The ad mediation service: a rewarded and an interstitial unit, consent, mute.
/// Its stand-in behaves as the device file's "services" member says for "ads".
///
/// Every operation may be called from any thread; handlers are called on the service's thread and
/// may call back into the service.
class AdService {
public:
    using Subscription = std::uint64_t;

    virtual ~AdService() = default;

    /// `handler` runs once per initialisation that completes. Subscriptions are never 0.
    virtual Subscription AddInitialisedHandler(std::function<void()> handler) = 0;
    virtual void RemoveInitialisedHandler(Subscription subscription) = 0;
    virtual Subscription AddHandlers(AdKind kind, AdHandlers handlers) = 0;
    virtual void RemoveHandlers(Subscription subscription) = 0;

    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    /// Starts the service; the initialised handlers run when it is ready.
    virtual void Initialise() = 0;

    /// Whether the service found a consent-management platform it supports.
    virtual bool HasSupportedConsentPlatform() const = 0;
    /// The user's consent-flow region: 1 for the region that requires a consent form, else 0.
    virtual std::int32_t ConsentFlowRegion() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    /// Shows the consent form to a returning user; `done` gets the error text of a failure.
    virtual void ShowConsentForm(std::function<void(std::optional<std::string> error)> done) = 0;
    virtual void SetMuted(bool muted) = 0;

    /// Loads one ad of the unit; the kind's `loaded` or `loadFailed` handlers answer.
    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    /// Whether an ad of the unit is loaded and not yet shown.
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    /// Shows the loaded ad, which is used up by it; a unit with none fails to display.
    virtual void Show(AdKind kind, const std::string& adUnitId) = 0;
};

}  // namespace sdk
